/// What the login dialog hands back to the title as it closes. Closed without a choice, it hands back
/// nothing.
#pragma once

namespace bw {

enum class LoginChoice {
    guest,
    gameNetwork,  ///< The dialog has turned the activity indicator on.
};

}  // namespace bw
