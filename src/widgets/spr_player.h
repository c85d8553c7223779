/// The paper doll that draws every humanoid: one set of animations, and a look made by replacing the
/// template figure's modules part by part.
#pragma once

#include "common/core/asprite.h"
#include "state/dresser.h"

namespace bw {

struct Context;

/// It starts without an animation. A change shows at once while it plays, and else with the next step that
/// is drawn. A model without a row in its table throws `TableError`.
class SprPlayer final : public AnimatedSprite, public Dressable {
public:
    explicit SprPlayer(Context& ctx);

    bool long_ears = false;  ///< For the `changeHat` that is not told.

    /// A whole look from a table. The hero's comes from `Equipment::updatePlayer`.
    void dress(const BodyModel& models, std::string_view sexual);

    void changeBody(int model) override;
    void changeHair(int model) override;
    void changeBeard(int model) override;
    void changeFace(std::string_view style, int model) override;

    /// Without cloth, whoever is not "male" wears a plain shift.
    void changeCloth(int model, std::string_view sexual) override;
    void changePants(int model) override;

    /// A hat may hide the hair, which only `changeHair` brings back.
    void changeHat(int model, bool longEars) override;
    void changeHat(int model) { changeHat(model, long_ears); }
    void changeCape(int model) override;
    void changeHand(int model) override;
    void changeOffhand(int model) override;

    void removeSprite();

private:
    template <class Table, class... Columns>
    void wear(const Table& table, int model, Columns... columns);

    void redrawIfPlaying();

    const Tables& tables_;
};

}  // namespace bw
