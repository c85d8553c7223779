/*
 * Hands the models of a look to the paper doll part by part, the body first and the hair before
 * the hat.
 */
#include "state/dresser.h"

#include "state/tables/tables.h"

namespace bw {

void updatePlayerSprite(Dressable& sprite, const Look& look, const Tables& tables) {
    const BodyModel& models = look.models;
    sprite.changeBody(models.body);
    sprite.changeHair(models.hair);
    sprite.changeBeard(models.beard);
    sprite.changeFace(models.face_style, models.face);
    // Whether the ears are long is told by the body's row, not the hat's.
    sprite.changeHat(models.hat,
                     tables.bodyData.at(models.body).long_ears);  // after the hair, which it may hide
    sprite.changeCloth(models.cloth, look.sexual);
    sprite.changePants(models.pants);
    sprite.changeCape(models.cape);
    sprite.changeHand(models.weapon);
    sprite.changeOffhand(models.offhand);
}

}  // namespace bw
