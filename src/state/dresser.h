/// Puts a look on a paper doll.
#pragma once

#include "state/tables/body_rows.h"

namespace bw {

struct Tables;

/// What the character sprite offers the dresser. A model is a row of the part's table; 0 or less is none.
class Dressable {
public:
    virtual void changeBody(int model) = 0;
    virtual void changeHair(int model) = 0;
    virtual void changeBeard(int model) = 0;
    virtual void changeFace(std::string_view style, int model) = 0;
    virtual void changeHat(int model, bool longEars) = 0;
    virtual void changeCloth(int model, std::string_view sexual) = 0;
    virtual void changePants(int model) = 0;
    virtual void changeCape(int model) = 0;
    virtual void changeHand(int model) = 0;
    virtual void changeOffhand(int model) = 0;

protected:
    ~Dressable() = default;
};

struct Look {
    BodyModel models;
    std::string sexual = "male";

    bool operator==(const Look&) const = default;
};

void updatePlayerSprite(Dressable& sprite, const Look& look, const Tables& tables);

}  // namespace bw
