/// An X server of its own for one test, with a real mouse and keyboard and a screen that can be read.
#pragma once

#include "platform/display/texture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace bw::test {

/// While it lives, DISPLAY names it. It has no window manager.
class VirtualDesktop {
public:
    VirtualDesktop() : display_("DISPLAY", start().c_str()) {}
    ~VirtualDesktop() {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }

    /// Runs xdotool with these arguments. Its commands act on the window of that title, once it shows.
    static bool xdotool(const std::string& title, const std::string& commands) {
        return std::system(
                   ("timeout 60 xdotool search --sync --name '^" + title + "$' " + commands).c_str()) == 0;
    }

    /// The top left corner of the screen.
    Bitmap screenshot(PixelSize size) const {
        // An XWD file: a header of big-endian words, a colour map, then rows of blue, green, red and a spare.
        const std::string dump = dir_.read("Xvfb_screen0");
        const auto word = [&](std::size_t index) {
            std::uint32_t value = 0;
            std::memcpy(&value, &dump.at(index * 4), 4);
            return std::size_t{ntohl(value)};
        };
        const std::size_t start = word(0) + word(19) * 12, pitch = word(12);
        Bitmap picture{size.width, size.height};
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const auto* at = reinterpret_cast<const std::uint8_t*>(&dump.at(start + y * pitch + x * 4));
                picture.pixels.push_back({at[2], at[1], at[0], 255});
            }
        }
        return picture;
    }

private:
    /// The server picks a free display, and writes its number when it is ready.
    std::string start() {
        std::array<int, 2> ends{};
        if (pipe(ends.data()) != 0) throw std::runtime_error("cannot make a pipe");
        const std::string writeEnd = std::to_string(ends[1]);
        server_ = fork();
        if (server_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);  // it complains of every display that is taken
            execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "800x700x24", "-fbdir",
                   dir_.path().c_str(), "-nocursor", "-noreset", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        close(ends[1]);
        std::string name = ":";
        for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
        close(ends[0]);
        if (name == ":") throw std::runtime_error("Xvfb did not start");
        return name;
    }

    TempDir dir_;
    pid_t server_ = 0;
    ScopedEnv driver_{"SDL_VIDEODRIVER", "x11"};
    ScopedEnv bus_{"DBUS_SESSION_BUS_ADDRESS", "disabled:"};  ///< Else one is launched for the display.
    ScopedEnv display_;
};

}  // namespace bw::test
