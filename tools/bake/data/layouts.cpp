/*
 * Checks layouts while the JSON parser reads them and writes them back as compact JSON. layoutJobs
 * makes a job for each .tui file, whose run goes through compactLayout to a LayoutReader that
 * serves that one file. The parser calls back into see, which keeps a stack of the objects still
 * open and checks each one as it closes, so inner nodes are checked before the node that holds
 * them. Mistakes leave as SourceError, with the line counted from a byte offset into the text.
 */
#include "bake/data/layouts.h"

#include "bake/files.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <sstream>

namespace bw::bake {
namespace {

using nlohmann::json;

constexpr std::string_view kCommonFields =
    "type id pos anchor boxsize contentsize scale rotation flip alpha blendmode touchable";

struct NodeType {
    std::string_view name;
    std::string_view fields;
};

// A type that nests another layout has tui as its first field, since check looks at the start of
// this list to know it.
constexpr NodeType kNodeTypes[] = {
    {"group", "children"},
    {"sprite", "image children"},
    {"scale9sprite", "image imagesize insetleft insetright insettop insetbottom"},
    {"rect", "color"},
    {"button", "imagedefault imageover children"},
    {"label", "text color font fontsize halign valign wrap stroke"},
    {"labelbmf", "font text"},
    {"inputtext", "text color font fontsize halign focusKeyboard"},
    {"tui", "tui"},
    {"scrollview", "tui direction bounces"},
};

/// Checks each node as the parser finishes it, which is when its line is still known.
class LayoutReader {
public:
    LayoutReader(const fs::path& file, const fs::path& folder)
        : file_(file), folder_(folder), text_(readFile(file)), in_(text_) {}

    json read() {
        try {
            json root = json::parse(
                in_, [this](int, json::parse_event_t event, json& value) { return see(event, value); }, true,
                true);
            if (!root.is_object()) fail(0, "a layout is one node");
            return root;
        } catch (const json::parse_error& error) {
            const std::string message = error.what();
            // The parser counts bytes from 1, and its message opens with a code and a position
            // that end at the first colon and blank.
            fail(error.byte - 1, message.substr(message.find(": ") + 2));
        }
    }

private:
    struct OpenNode {
        std::size_t start;
        std::set<std::string> fields;
    };

    bool see(json::parse_event_t event, const json& value) {
        if (event == json::parse_event_t::object_start) {
            open_.push_back({offset()});
        } else if (event == json::parse_event_t::key) {
            // The parsed object keeps a key only once, so a repeated one has to be caught here.
            if (!open_.back().fields.insert(value.get<std::string>()).second)
                fail(offset(), value.dump() + " is given twice");
        } else if (event == json::parse_event_t::object_end) {
            check(value, open_.back().start);
            open_.pop_back();
        }
        // False would drop the value from the result.
        return true;
    }

    // Runs for every object in the file, so an object that is no node fails for want of a known
    // type.
    void check(const json& node, std::size_t start) const {
        const json typeName = node.value("type", json());
        const auto* type =
            std::find_if(std::begin(kNodeTypes), std::end(kNodeTypes),
                         [&](const NodeType& known) { return typeName == std::string(known.name); });
        if (type == std::end(kNodeTypes)) fail(start, "no node type " + typeName.dump());

        // The blanks at both ends make whole names match: " size " is not found in " boxsize
        // contentsize ".
        const std::string allowed = fmt::format(" {} {} ", kCommonFields, type->fields);
        for (const auto& field : node.items()) {
            if (allowed.find(fmt::format(" {} ", field.key())) == std::string::npos)
                fail(start, fmt::format("a {} has no field \"{}\"", type->name, field.key()));
        }
        // The nested path is taken from folder_, not from the folder that this file lies in.
        if (type->fields.starts_with("tui")) {
            const json nested = node.value("tui", json());
            if (!nested.is_string() || !fs::is_regular_file(folder_ / nested.get<std::string>()))
                fail(start, "no layout " + nested.dump());
        }
    }

    std::size_t offset() { return static_cast<std::size_t>(std::streamoff(in_.tellg())); }

    [[noreturn]] void fail(std::size_t at, const std::string& problem) const {
        const std::string_view before = std::string_view(text_).substr(0, at);
        throw SourceError(file_, 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
                          problem);
    }

    fs::path file_;
    fs::path folder_;
    // Stands before in_, which is initialised from it, and stays whole so that fail can count
    // lines in it.
    std::string text_;
    std::istringstream in_;
    std::vector<OpenNode> open_;
};

}  // namespace

std::string compactLayout(const fs::path& file, const fs::path& folder) {
    return LayoutReader(file, folder).read().dump();
}

std::vector<Job> layoutJobs(const fs::path& assets) {
    const fs::path folder = assets / "layouts";
    const std::vector<fs::path> files = filesUnder(folder, ".tui");
    std::vector<Job> jobs;
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(folder);
        // A layout is checked again when one that it nests has gone.
        const std::string text = readFile(file);
        std::vector<fs::path> sources = {file};
        // The bare file name is looked for anywhere in the text, so a mere mention also makes a
        // source, which costs no more than a needless run.
        std::copy_if(files.begin(), files.end(), std::back_inserter(sources),
                     [&](const fs::path& other) { return text.find(other.filename()) != std::string::npos; });
        jobs.push_back({"layout/" + name, sources, [=](const fs::path& out, const fs::path&) {
                            writeFile(out / name, compactLayout(file, folder));
                        }});
    }
    return jobs;
}

}  // namespace bw::bake
