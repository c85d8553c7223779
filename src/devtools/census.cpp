/*
 * Lists what is alive in the program as a map from a path-like identity to a kind, a description
 * and its holders. The walk goes down the node tree first and records each node with the callbacks
 * in its scope, then visits the shared services, and last adds the loaded textures and sounds by
 * path. One Walk must serve the whole census, since it remembers which callbacks it has met.
 */
#include "devtools/census.h"

#include "common/core/sptools.h"
#include "common/services/services.h"

#include <fmt/core.h>

#include <cxxabi.h>

#include <cstdlib>

namespace bw {
namespace {

// Marks the top of the census. It is named as a holder but left out of the identities below it.
constexpr const char* kRoot = "0";

std::string nameOf(const std::type_info& type) {
    // The demangler allocates with malloc, so the result needs free. On failure it gives null, and
    // the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = readable ? readable.get() : type.name();
    // Template arguments go first, so "bw::CustomList<bw::Recipe>" becomes "CustomList".
    name = name.substr(0, name.find('<'));
    for (const char* noise : {"bw::", "(anonymous namespace)::"})
        name = sptools::replaceAll(std::move(name), noise, "");
    return name;
}

// Holds the state of one census: the entries, and the identity under which each callback was first
// entered.
class Walk {
public:
    Census census;

    /// Gives the identity: the holder's, the name, and a number for all but the first of that name.
    std::string mark(const std::string& holder, const std::string& name, std::string kind, std::string desc) {
        const std::string first = (holder == kRoot ? "" : holder + "/") + name;
        std::string identity = first;
        // The second "Image" under "[globe]" becomes "[globe]/Image#2" and the third
        // "[globe]/Image#3". The numbers follow the order of visits, so a changed order gives
        // other identities.
        for (int nth = 2; census.contains(identity); ++nth) identity = fmt::format("{}#{}", first, nth);
        census[identity] = {std::move(kind), std::move(desc), {holder}};
        return identity;
    }

    void node(Node& found, const std::string& holder, const std::string& name) {
        // typeid on the reference gives the node's actual class, not Node.
        const std::string identity = mark(holder, name, "table", nameOf(typeid(found)));
        found.scope.inspect(callbacksOf(identity));
        // A sprite makes its parts as its frames first need them.
        if (!found.asGroup() || dynamic_cast<AnimatedSprite*>(&found)) return;
        for (const auto& child : found.asGroup()->children()) {
            const Node& below = *child;
            // An emitter's name is drawn at random, and would make each visit's emitters new ones.
            const bool named = !below.id.empty() && !dynamic_cast<const Emitter*>(&below);
            // Children are entered under this node's identity, so it must be marked before them.
            node(*child, identity, named ? below.id : nameOf(typeid(below)));
        }
    }

    // The visitor keeps its own copy of the holder but points to this Walk, which must outlive it.
    PendingVisitor callbacksOf(const std::string& holder) {
        return [this, holder](const Pending& pending) {
            // A callback met again gains a holder instead of a second entry. Callbacks are told
            // apart by address, so they must stay alive throughout the census.
            if (const auto known = callbacks_.find(&pending); known != callbacks_.end()) {
                return census.at(known->second).holders.push_back(holder);
            }
            const std::string type = nameOf(typeid(pending));
            const Origin origin = pending.origin();
            const bool physical = type == "BodyState" || type == "Joint";
            // Callbacks are named by type and by the file and line they come from; several from
            // one line are told apart by mark's numbers.
            const std::string desc =
                physical
                    ? type
                    : fmt::format("{}:[{}:{}]", type, fs::path(origin.file).filename().string(), origin.line);
            callbacks_[&pending] = mark(holder, desc, physical ? "userdata" : "function", desc);
        };
    }

private:
    std::map<const Pending*, std::string> callbacks_;
};

}  // namespace

Census takeCensus(Services& services) {
    Platform& platform = services.platform;
    Walk walk;
    walk.node(platform.stage.root(), kRoot, "[globe]");

    // After the nodes, so that a callback is known by its owner if it has one.
    const std::string registry = walk.mark(kRoot, "[registry]", "table", "[registry]");
    const PendingVisitor callbacks = walk.callbacksOf(registry);
    platform.loop.inspect(callbacks);
    platform.tweens.inspect(callbacks);
    platform.system.events.inspect(callbacks);
    platform.system.keys.inspect(callbacks);
    services.te.inspect(callbacks);
    services.mgr_plugin.inspect(callbacks);

    const fs::path& res = platform.files.folder(Dir::resource);
    // Paths are given relative to the resource folder, so identities do not depend on where it
    // lies.
    for (const fs::path& file : platform.textures.files())
        walk.mark(registry, file.lexically_proximate(res), "userdata", "texture");
    for (const fs::path& file : platform.mixer.files())
        walk.mark(registry, file.lexically_proximate(res), "userdata", "sound");
    // The census is a member of walk, so a plain return would copy it.
    return std::move(walk.census);
}

}  // namespace bw
