/*
 * Binds the columns of the body part tables to their row fields, one `describe` for each row type,
 * and states the rules that a look must meet. The same calls serve both rounds: on the first they
 * fill the row, on the second they check it and note its modules. `checkLook` reads no cell
 * itself; it tests a look that is already parsed against the part tables, so it has an effect only
 * on the second round.
 */
#include "state/tables/schema.h"

#include <fmt/core.h>

namespace bw::schema {
namespace {

/// The columns `stem_1` and onward.
template <std::size_t N>
void modules(Columns& c, std::string_view stem, std::array<std::string, N>& ids) {
    // N comes from the row's array, so its size alone decides how many columns are read: seven
    // strings ask for `body_1` to `body_7`.
    for (std::size_t i = 0; i < N; ++i) c(fmt::format("{}_{}", stem, i + 1), ids[i]).module();
}

}  // namespace

void describe(Columns& c, BodyRow& row) {
    c("head", row.head).module();
    modules(c, "body", row.body);
    c("hand_1", row.hand_1).module();
    modules(c, "leg", row.leg);
    c("long_ears", row.long_ears);
    // `in` passes over an empty name, so without `required` a body with no fist bullet would go
    // through.
    c("fist", row.fist).required().in(c.tables.bulletData);
}

void describe(Columns& c, HairRow& row) {
    c("hair", row.hair).module();
}

void describe(Columns& c, BeardRow& row) {
    c("beard", row.beard).module();
}

void describe(Columns& c, FaceRow& row) {
    c.rest(row.styles, [](const Cell& style) { style.module(); });
    c.expect(row.styles.contains("face1"), "face1", "is missing");
}

void describe(Columns& c, ClothRow& row) {
    modules(c, "body", row.body);
}

void describe(Columns& c, PantsRow& row) {
    modules(c, "leg", row.leg);
}

void describe(Columns& c, HatRow& row) {
    c("hat", row.hat).module();
    c("long_ears", row.long_ears).module();
    c("hide_hair", row.hide_hair);
}

void describe(Columns& c, CapeRow& row) {
    c("cape", row.cape).module();
}

void describe(Columns& c, WeaponRow& row) {
    c("weapon", row.weapon).module();
    c("weapon_2", row.weapon_2).module();
}

void describe(Columns& c, OffhandRow& row) {
    c("offhand", row.offhand).module();
}

void checkLook(const Columns& c, std::string_view column, const BodyModel& look) {
    const Tables& t = c.tables;
    // Only the body has a lower bound: body 0 fails as below 1, while 0 for another part passes as
    // none.
    c.named(column, look.body).within(1).in(t.bodyData);
    c.named(column, look.hair).in(t.body_hair);
    c.named(column, look.beard).in(t.body_beard);
    c.named(column, look.face).in(t.body_face);
    c.named(column, look.cloth).in(t.body_cloth);
    c.named(column, look.pants).in(t.body_pants);
    c.named(column, look.hat).in(t.body_hat);
    c.named(column, look.cape).in(t.body_cape);
    c.named(column, look.weapon).in(t.body_weapon);
    c.named(column, look.offhand).in(t.body_offhand);

    // With no row for the face there are no styles to compare with, so any `face_style` is let
    // through.
    const FaceRow* face = t.body_face.find(look.face);
    c.expect(!face || face->styles.contains(look.face_style), column,
             fmt::format("no face style \"{}\"", look.face_style));
}

}  // namespace bw::schema
