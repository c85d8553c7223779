/*
 * Dresses the figure by mapping module names of the template to those of a chosen model. The base
 * rows of the tables name what is replaced, and the model's row names the replacement. Nearly
 * every change goes through one template that does both lookups and then redraws; face and hat
 * differ because their replacement depends on a style or on the ears.
 */
#include "widgets/spr_player.h"

#include "state/context.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr int kBaseRow = 1;
// The template's face is found in row 2 under "face1", unlike the other parts, whose names stand
// in row 1.
constexpr int kBaseFaceRow = 2;
constexpr std::string_view kBaseFaceStyle = "face1";
constexpr int kShiftRow = 5;

/// Without a replacement the module is hidden.
void replace(AnimatedSprite& sprite, const std::string& base, const std::string* replacement) {
    sprite.replaceModule(base, replacement ? *replacement : kNoModule);
}

// For columns that hold several modules: entry i of the base is replaced by entry i of the model,
// or all are hidden when there is no model.
template <std::size_t Count>
void replace(AnimatedSprite& sprite, const std::array<std::string, Count>& bases,
             const std::array<std::string, Count>* replacements) {
    for (std::size_t i = 0; i < Count; ++i)
        replace(sprite, bases[i], replacements ? &(*replacements)[i] : nullptr);
}

const std::string& faceModule(const Tables& tables, int model, std::string_view style) {
    const auto& styles = tables.body_face.at(model).styles;
    // Styles are columns looked up by name, so a misspelt one is reported with file, row and
    // column.
    if (const auto found = styles.find(style); found != styles.end()) return found->second;
    throw TableError(fmt::format(R"({}: row {}: no column "{}")", FaceRow::kFile, model, style));
}

}  // namespace

SprPlayer::SprPlayer(Context& ctx)
    : AnimatedSprite(ctx.te, ctx.mgr_game.playerSpriteData), tables_(ctx.mgr_game.tables()) {}

template <class Table, class... Columns>
void SprPlayer::wear(const Table& table, int model, Columns... columns) {
    // Zero or a negative model means none, and every listed column is then hidden. Model 3 of the
    // body, for example, replaces the head, body, hand and leg modules of row 1 with those of row
    // 3.
    const auto* row = model > 0 ? &table.at(model) : nullptr;
    (replace(*this, table.at(kBaseRow).*columns, row ? &(row->*columns) : nullptr), ...);
    redrawIfPlaying();
}

void SprPlayer::redrawIfPlaying() {
    // Sets the current frame again, so the animation keeps its place while the new modules appear.
    if (isPlaying()) setFrame(currentFrame(), true);
}

// Hair has to come before the hat: a hat that hides hair would otherwise have it put back by the
// later call.
void SprPlayer::dress(const BodyModel& models, std::string_view sexual) {
    changeBody(models.body);
    changeHair(models.hair);
    changeBeard(models.beard);
    changeFace(models.face_style, models.face);
    changeCloth(models.cloth, sexual);
    changePants(models.pants);
    changeHat(models.hat);
    changeCape(models.cape);
    changeHand(models.weapon);
    changeOffhand(models.offhand);
}

void SprPlayer::changeBody(int model) {
    wear(tables_.bodyData, model, &BodyRow::head, &BodyRow::body, &BodyRow::hand_1, &BodyRow::leg);
}

void SprPlayer::changeHair(int model) {
    wear(tables_.body_hair, model, &HairRow::hair);
}

void SprPlayer::changeBeard(int model) {
    wear(tables_.body_beard, model, &BeardRow::beard);
}

void SprPlayer::changeFace(std::string_view style, int model) {
    replace(*this, faceModule(tables_, kBaseFaceRow, kBaseFaceStyle),
            model > 0 ? &faceModule(tables_, model, style) : nullptr);
    redrawIfPlaying();
}

void SprPlayer::changeCloth(int model, std::string_view sexual) {
    // Model 0 gives row 5 for anyone but "male", while for "male" it stays 0 and hides the cloth
    // module.
    wear(tables_.body_cloth, model > 0 || sexual == "male" ? model : kShiftRow, &ClothRow::body);
}

void SprPlayer::changePants(int model) {
    wear(tables_.body_pants, model, &PantsRow::leg);
}

void SprPlayer::changeHat(int model, bool longEars) {
    const HatRow* row = model > 0 ? &tables_.body_hat.at(model) : nullptr;
    replace(*this, tables_.body_hat.at(kBaseRow).hat,
            !row       ? nullptr
            : longEars ? &row->long_ears
                       : &row->hat);
    // Goes through the hair's own replacement with model 0. Taking the hat off later does not undo
    // it, so the caller has to set the hair again.
    if (row && row->hide_hair) changeHair(0);
    redrawIfPlaying();
}

void SprPlayer::changeCape(int model) {
    wear(tables_.body_cape, model, &CapeRow::cape);
}

void SprPlayer::changeHand(int model) {
    wear(tables_.body_weapon, model, &WeaponRow::weapon, &WeaponRow::weapon_2);
}

void SprPlayer::changeOffhand(int model) {
    wear(tables_.body_offhand, model, &OffhandRow::offhand);
}

void SprPlayer::removeSprite() {
    clear();
    removeSelf();
}

}  // namespace bw
