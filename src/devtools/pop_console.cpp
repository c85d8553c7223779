/*
 * Turns keys on the screen into commands and shows the replies in a scrolling list. Each key edits
 * command_, enter hands it to runCommand, and the replies come back through print and clearScreen.
 * The last row of the list is the prompt, so whatever adds to the transcript takes the prompt away
 * first and puts it back afterwards. The transcript and the past commands live in game(), from
 * where the constructor shows the transcript again.
 */
#include "common/core/sptools.h"
#include "common/ui/ui_customlist.h"
#include "devtools/console_commands.h"
#include "devtools/screens.h"
#include "state/define_screen.h"

#include <cctype>

namespace bw {
namespace {

constexpr std::size_t kLongestCommand = 32;
constexpr int kLinesKept = 30;
constexpr double kKeysHeight = 170;
constexpr double kMargin = 10;
constexpr std::string_view kKeyPrefix = "btn_", kUpperPrefix = "u_";

/// What a key types, by the rest of its id.
std::string typedBy(const std::string& key) {
    constexpr std::pair<std::string_view, const char*> kNamed[] = {
        {"colon", ":"}, {"slash", "\\"}, {"sub", "-"},   {"backslant", "/"},
        {"comma", ","}, {"dot", "."},    {"space", " "}, {"at", "@"}};
    for (const auto& [name, character] : kNamed) {
        if (name == key) return character;
    }
    // "u_a" types "A", from the last letter of its id. A key with no name above types its id as it
    // is, such as "a".
    return key.starts_with(kUpperPrefix) ? std::string(1, static_cast<char>(std::toupper(key.back()))) : key;
}

/// A text terminal for the developers, typed on keys of its own.
class Console final : public DlgScene, private Terminal {
public:
    explicit Console(Context& ctx) : DlgScene(ctx, "pop_console.tui"), output_(makeOutput()) {
        showCase(false);
        // After a "clear" the transcript is empty too, but the console has been opened before.
        if (game().consoleHistory.empty() && game().cmdHistoryList.empty()) {
            print("Rureder Arezov System [version 1.0]");
            print("Type [help] to get more informations.");
        } else {
            for (const ConsoleLine& line : game().consoleHistory) showLine(line);
        }
        showLine({prompt()});

        scope += ctx.mgr_plugin.addListener([this](const PluginEvent& event) {
            output_.removeItem(output_.count());
            print(event.message);
            showLine({prompt()});
        });
        onAnyRelease([this](const std::string& button) {
            // The underscore in the prefix keeps btnHistory and btnClose from typing.
            if (button.starts_with(kKeyPrefix)) press(sptools::getSuffix(button, kKeyPrefix));
        });
        onRelease("btnHistory", [this] { recall(); });
        onRelease("btnClose", [this] { hide(Effect::fromTop, 300ms); });
    }

private:
    CustomList<ConsoleLine>& makeOutput() {
        const Size screen = ctx().platform.stage.size();
        const Size size{screen.width, screen.height - kKeysHeight};
        auto& list = node("layerOutput")
                         .add<CustomList<ConsoleLine>>(
                             ctx(), ListOptions{.size = size, .hideScrollBar = true, .hideBackground = true});
        list.setPosition({kMargin, size.height / 2});
        list.onItemCreate = [this, &list, size](int, const ConsoleLine& line) {
            ListRow& row = list.newRow();
            // An image line whose text is a web address gets a row with nothing in it.
            if (!line.isImage) {
                const TextStyle style{.size = 8, .width = size.width - kMargin, .align = Align::left};
                row.add<Text>(ctx().platform.fonts, line.text.empty() ? " " : line.text, style).color =
                    Color::fromBytes(230, 230, 230);
            } else if (auto image = isWebAddress(line.text) ? nullptr : ctx().mgr_res.newImage(line.text)) {
                row.add(std::move(image));
            }
            return &row;
        };
        return list;
    }

    /// The prompt is the last line, and no part of the transcript.
    std::string prompt() const { return ">" + command_ + "_"; }

    void showLine(const ConsoleLine& line) {
        if (output_.count() >= kLinesKept) output_.removeItem(1);
        output_.add(line);
        output_.scrollToTail();
    }

    void showPrompt() {
        output_.removeItem(output_.count());
        showLine({prompt()});
    }

    void print(const std::string& line) override {
        game().log({line});
        showLine({line});
    }

    // Runs from within submit, which has taken the prompt away and will add it again. The past
    // commands are kept, so recall still works after it.
    void clearScreen() override {
        output_.scrollToHead();
        output_.discardRows();
        game().consoleHistory.clear();
    }

    void showCase(bool upper) {
        upperCase_ = upper;
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            button(std::string("btn_") + letter).setVisible(!upper);
            button(std::string("btn_u_") + letter).setVisible(upper);
        }
    }

    void press(const std::string& key) {
        audio("keyboard");
        // Returns before showPrompt, as submit removes the old prompt and adds a new one itself.
        if (key == "enter") return submit();
        if (key == "shift") {
            showCase(!upperCase_);
        } else if (key == "backspace") {
            if (!command_.empty()) command_.pop_back();
        } else if (command_.size() < kLongestCommand) {
            command_ += typedBy(key);
        }
        showPrompt();
    }

    void submit() {
        // Emptied first, so that the new prompt is blank. The echo and the history get the line
        // without a password, while runCommand gets it whole.
        const std::string command = std::exchange(command_, {});
        output_.removeItem(output_.count());
        print(">" + withoutSecrets(command));
        game().cmdHistoryList.push_back(withoutSecrets(command));
        recalled_ = 0;
        runCommand(ctx(), *this, command);
        showLine({prompt()});
    }

    void recall() {
        const auto& history = game().cmdHistoryList;
        if (history.empty()) return;
        // Steps back from the newest and wraps around: with three commands kept, four presses give
        // the third, the second, the first and the third again.
        command_ = *(history.rbegin() + recalled_++ % std::ssize(history));
        showPrompt();
    }

    CustomList<ConsoleLine>& output_;
    std::string command_;
    bool upperCase_ = false;
    int recalled_ = 0;  ///< Commands recalled since the last one was run.
};

}  // namespace

void define_pop_console(Context& ctx) {
    defineScreen<Console>(ctx, "pop_console");
}

}  // namespace bw
