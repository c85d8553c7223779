/// What the console's commands do and answer.
#pragma once

#include "state/context.h"

namespace bw {

/// Where the replies go.
class Terminal {
public:
    virtual void print(const std::string& line) = 0;
    virtual void clearScreen() = 0;

protected:
    ~Terminal() = default;
};

/// Commands and their arguments may be in any case.
void runCommand(Context& ctx, Terminal& terminal, const std::string& command);

/// The command as it may be kept and shown again: without a password.
std::string withoutSecrets(const std::string& command);

}  // namespace bw
