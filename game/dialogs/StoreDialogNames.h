/*
 * Holds compile-time name tables with no functions and no mutable state: one namespace for each of
 * four dialogs and a small one for pictures two of them share. A dialog's namespace gives single
 * constants for lookups, a Controls table whose rows bind a control to the file that holds it, and
 * a table of text keys. Some constants are only stems, completed by a number and then a suffix.
 * Constants and table rows are separate literals that the compiler does not compare, so a renamed
 * control must be changed in both.
 */
#pragma once
// The names the shop, the lives refill, the booster information and the special offer look up:
// their layout files, the controls they place, draw and fit texts into, the controls whose
// pictures they take, the decorations drawn by their slots' own pictures, and their texts.

#include "game/scenes/DialogNameList.h"

namespace ShopNames
{

// The file names in these namespaces carry their extension, while the wheel scene puts bare names
// such as "common2" into DescNames, so the two forms cannot be exchanged as they stand.
inline constexpr const char* Layout = "shop.desc";
inline constexpr const char* Common = "common2.desc";
// Has the form of the wheel scene's LayoutName ("scene_wheel"), without an extension; the constant
// called Layout is the description file instead.
inline constexpr const char* Skeleton = "scene_shop";
inline constexpr const char* Mount = "cmn_mount";
// Row i (from 1) adds i to each stem.
inline constexpr const char* RowPicture = "diamonds";
// Row 3 gives "rect_item3". Controls lists rows 1 to 5, so a number outside that range makes a
// name that is not in the table.
inline constexpr const char* RowTitle = "rect_item";
// The number goes before the highlight suffix: row 2 has "rect_button_buy2" and
// "rect_button_buy2_hl". A number added after "_hl" would match no row of the table.
inline constexpr const char* RowBuy = "rect_button_buy";
inline constexpr const char* RowPrice = "rect_price";
// Begins at row 2: Controls has no "rect_discount1", so a loop over the rows from 1 must allow for
// a first row without a badge. The text's place puts its suffix after the number, as in
// "rect_discount2_text".
inline constexpr const char* RowDiscount = "rect_discount";
// A complete name in spite of its digit: no row number is added, and Controls has no "discount2"
// beside it.
inline constexpr const char* DiscountPicture = "discount1";
inline constexpr const char* RequestMessage = "rect_request_message";
inline constexpr const char* Refresh = "rect_button_refresh";
inline constexpr const char* RefreshHl = "rect_button_refresh_hl";
inline constexpr const char* RefreshText = "rect_button_refresh_text";
// The highlight suffix stands before the text suffix. Adding "_hl" to RefreshText would give
// "rect_button_refresh_text_hl", which is not listed.
inline constexpr const char* RefreshHlText = "rect_button_refresh_hl_text";
inline constexpr const char* RefreshSign = "sign_refresh";

// A row is the file, the control and a flag. The array takes its size from its rows, so one can be
// added without changing a count, but Layout and Common must stay declared above it. The flag is
// false for the badge picture and the two green button pictures.
inline constexpr DialogControl Controls[] = {
    {Common, "cmn_mount", true},
    {Common, "cmn_mount_ribbon", true},
    {Common, "cmn_button_close", true},
    {Common, "cmn_button_close_hl", true},
    {Layout, "rect_scene_border", true},
    {Layout, "rect_header", true},
    {Layout, "diamonds1", true},
    {Layout, "rect_item1", true},
    {Layout, "rect_button_buy1", true},
    {Layout, "rect_button_buy1_hl", true},
    {Layout, "rect_price1", true},
    {Layout, "rect_price1_hl", true},
    {Layout, "diamonds2", true},
    {Layout, "rect_item2", true},
    {Layout, "rect_discount2", true},
    {Layout, "rect_discount2_text", true},
    {Layout, "rect_button_buy2", true},
    {Layout, "rect_button_buy2_hl", true},
    {Layout, "rect_price2", true},
    {Layout, "rect_price2_hl", true},
    {Layout, "diamonds3", true},
    {Layout, "rect_item3", true},
    {Layout, "rect_discount3", true},
    {Layout, "rect_discount3_text", true},
    {Layout, "rect_button_buy3", true},
    {Layout, "rect_button_buy3_hl", true},
    {Layout, "rect_price3", true},
    {Layout, "rect_price3_hl", true},
    {Layout, "diamonds4", true},
    {Layout, "rect_item4", true},
    {Layout, "rect_discount4", true},
    {Layout, "rect_discount4_text", true},
    {Layout, "rect_button_buy4", true},
    {Layout, "rect_button_buy4_hl", true},
    {Layout, "rect_price4", true},
    {Layout, "rect_price4_hl", true},
    {Layout, "diamonds5", true},
    {Layout, "rect_item5", true},
    {Layout, "rect_discount5", true},
    {Layout, "rect_discount5_text", true},
    {Layout, "rect_button_buy5", true},
    {Layout, "rect_button_buy5_hl", true},
    {Layout, "rect_price5", true},
    {Layout, "rect_price5_hl", true},
    {Layout, "discount1", false},
    {Layout, "rect_request_message", true},
    {Layout, "rect_button_refresh", true},
    {Layout, "rect_button_refresh_hl", true},
    {Layout, "rect_button_refresh_text", true},
    {Layout, "rect_button_refresh_hl_text", true},
    {Layout, "sign_refresh", true},
    {Common, "cmn_button_green", false},
    {Common, "cmn_button_green_hl", false},
};
// Keys into the string table, not the words shown; a key changed here must change in the text data
// too.
inline constexpr const char* Texts[] = {"shop_header", "shop_request", "shop_refresh",
                                        "shop_discount"};

} // namespace ShopNames

namespace RefillNames
{

// Inside this namespace an unqualified Layout means this file, so a row copied here from another
// dialog's table compiles without complaint but is bound to "refilllives.desc".
inline constexpr const char* Layout = "refilllives.desc";
inline constexpr const char* Common = "common2.desc";
inline constexpr const char* Skeleton = "scene_refilllives";
inline constexpr const char* Lives = "rect_lives";
inline constexpr const char* Timer = "rect_lives_timer";
// Heart and Plus have no "rect_" prefix, unlike the places around them, so the prefix cannot be
// assumed when a name is put together.
inline constexpr const char* Heart = "money_lives";
inline constexpr const char* Plus = "lives_plus";
inline constexpr const char* Refill = "rect_button_refill";
inline constexpr const char* RefillHl = "rect_button_refill_hl";
inline constexpr const char* RefillText = "rect_button_refill_text";
inline constexpr const char* RefillHlText = "rect_button_refill_hl_text";
// Complete as it stands. BoosterInfoNames::BuyPrice has the same text but is a stem that still
// needs an option number, so one cannot replace the other.
inline constexpr const char* Price = "rect_buy_price";
inline constexpr const char* PriceHl = "rect_buy_price_hl";
// Has no "_hl" twin in Controls, although the price does: a highlighted name built from this one
// would not be found in the table.
inline constexpr const char* Diamond = "rect_diamond";
// Listed under Common, while the "rect_diamond" place belongs to Layout; a picture and its place
// may come from different files. The same holds for SocialPicture and SocialSign.
inline constexpr const char* DiamondPicture = "cmn_diamond";
inline constexpr const char* Social = "rect_button_facebook";
inline constexpr const char* SocialHl = "rect_button_facebook_hl";
inline constexpr const char* SocialText = "rect_button_facebook_text";
inline constexpr const char* SocialHlText = "rect_button_facebook_hl_text";
inline constexpr const char* SocialSign = "rect_facebook";
inline constexpr const char* SocialPicture = "cmn_facebook";
inline constexpr const char* Blue = "cmn_button_blue";
inline constexpr const char* BlueHl = "cmn_button_blue_hl";
// Drawn only through the skeleton's slots, each with its attachment's own picture, in this
// order.
inline constexpr const char* Decorations[] = {
    "magic_light_crop", "circle_white",  "circle_white4", "circle_white5",
    "circle_white6",    "circle_white7", "circle_white2", "circle_white3",
};

// The names in Decorations are absent here, so a check that walks only this table does not cover
// them; their picture files are in DialogNames::RingPictures.
inline constexpr DialogControl Controls[] = {
    {Common, "cmn_mount_medium", true},
    {Common, "cmn_mount_ribbon", true},
    {Common, "cmn_button_close", true},
    {Common, "cmn_button_close_hl", true},
    {Layout, "rect_scene_border", true},
    {Layout, "rect_header", true},
    {Layout, "money_lives", true},
    {Layout, "lives_plus", true},
    {Layout, "rect_lives", true},
    {Layout, "rect_lives_timer", true},
    {Layout, "rect_button_refill", true},
    {Layout, "rect_button_refill_hl", true},
    {Layout, "rect_button_refill_text", true},
    {Layout, "rect_button_refill_hl_text", true},
    {Layout, "rect_buy_price", true},
    {Layout, "rect_buy_price_hl", true},
    {Layout, "rect_diamond", true},
    {Layout, "rect_button_facebook", true},
    {Layout, "rect_button_facebook_hl", true},
    {Layout, "rect_button_facebook_text", true},
    {Layout, "rect_button_facebook_hl_text", true},
    {Layout, "rect_facebook", true},
    {Common, "cmn_button_green", false},
    {Common, "cmn_button_green_hl", false},
    {Common, "cmn_button_blue", false},
    {Common, "cmn_button_blue_hl", false},
    {Common, "cmn_diamond", false},
    {Common, "cmn_facebook", false},
};
// The first two are alternatives for the single "rect_header" place, so the dialog has to choose
// between them.
inline constexpr const char* Texts[] = {"refill_header_refilllives", "refill_header_outoflives",
                                        "refill_buy", "refill_ask"};

} // namespace RefillNames

namespace BoosterInfoNames
{

inline constexpr const char* Layout = "boosterinfo.desc";
inline constexpr const char* Common = "common2.desc";
inline constexpr const char* Skeleton = "scene_boosterinfo";
inline constexpr const char* CharacterField = "cmn_character_field";
// Differs from CharacterField only in its prefix, but the files differ: this place is in Layout
// and the field is in Common.
inline constexpr const char* CharacterPlace = "rect_character_field";
inline constexpr const char* Glow = "booster_glow";
// Both a complete name and a stem. Used bare it is a control of its own; option 1 gives
// "rect_booster1" and "rect_booster1_glow". Glow is not built from it, since "booster_glow" has no
// "rect_".
inline constexpr const char* Booster = "rect_booster";
inline constexpr const char* Desc = "rect_desc";
inline constexpr const char* Refill = "rect_refill";
inline constexpr const char* Unlock = "rect_text_unlock";
// Option i (1 or 2) adds i to each stem; "_glow" follows the booster's.
inline constexpr const char* Number = "rect_number";
// Option 2 gives "rect_buy_price2" and, highlighted, "rect_buy_price2_hl": the number comes first
// here too.
inline constexpr const char* BuyPrice = "rect_buy_price";
inline constexpr const char* Diamond = "rect_diamond";
inline constexpr const char* DiamondPicture = "cmn_diamond";
// The second option's button carries the "rect_" prefix, the first one's does not; both take
// the first one's pictures.
inline constexpr const char* Buy1 = "button_buy1";
inline constexpr const char* Buy1Hl = "button_buy1_hl";
// Written out in full because one stem cannot give both buttons: "button_buy" with 2 added would
// be "button_buy2", which Controls does not list.
inline constexpr const char* Buy2 = "rect_button_buy2";
inline constexpr const char* Buy2Hl = "rect_button_buy2_hl";
// Goes at the very end of a text key: "booster_5moves_at_start_name" becomes
// "booster_5moves_at_start_name_time", the first entry of BoosterTexts.
inline constexpr const char* TimeSuffix = "_time";

inline constexpr DialogControl Controls[] = {
    {Common, "cmn_mount_medium", true},    {Common, "cmn_mount_ribbon", true},
    {Common, "cmn_button_close", true},    {Common, "cmn_button_close_hl", true},
    {Common, "cmn_character_field", true}, {Layout, "rect_scene_border", true},
    {Layout, "rect_header", true},         {Layout, "rect_character_field", true},
    {Layout, "booster_glow", true},        {Layout, "rect_booster", true},
    {Layout, "rect_desc", true},           {Layout, "rect_refill", true},
    {Layout, "rect_text_unlock", true},    {Layout, "rect_booster1_glow", true},
    {Layout, "rect_booster1", true},       {Layout, "rect_number1", true},
    {Layout, "button_buy1", true},         {Layout, "button_buy1_hl", true},
    {Layout, "rect_buy_price1", true},     {Layout, "rect_buy_price1_hl", true},
    {Layout, "rect_diamond1", true},       {Layout, "rect_booster2_glow", true},
    {Layout, "rect_booster2", true},       {Layout, "rect_number2", true},
    {Layout, "rect_button_buy2", true},    {Layout, "rect_button_buy2_hl", true},
    {Layout, "rect_buy_price2", true},     {Layout, "rect_buy_price2_hl", true},
    {Layout, "rect_diamond2", true},       {Common, "cmn_diamond", false},
};
// The booster names and descriptions are in "boosters.txt".
inline constexpr const char* BoosterTexts[] = {"booster_5moves_at_start_name_time",
                                               "booster_5moves_at_start_desc_time",
                                               "booster_locked", "action_locked"};

} // namespace BoosterInfoNames

namespace OfferNames
{

inline constexpr const char* Layout = "specialoffer.desc";
inline constexpr const char* Common = "common2.desc";
inline constexpr const char* Skeleton = "scene_specialoffer";
// + the offer's name.
inline constexpr const char* ImagePrefix = "image_";
// Stands before the offer's name, with NameSuffix after it, to form a text key. The name is used
// whole: the picture "image_offer_starter" belongs to the offer "offer_starter", whose key is then
// "offer_offer_starter_name", with the prefix doubled.
inline constexpr const char* NamePrefix = "offer_";
inline constexpr const char* NameSuffix = "_name";
inline constexpr const char* Amount = "rect_amount_text";
inline constexpr const char* TimerHeader = "rect_timer_header";
inline constexpr const char* TimerText = "rect_timer_text";
inline constexpr const char* OldPriceHeader = "rect_old_price_header";
inline constexpr const char* OldPriceText = "rect_old_price_text";
inline constexpr const char* RedLine = "red_line";
inline constexpr const char* Badge = "discount_badge";
inline constexpr const char* DiscountText = "rect_discount_text";
// The digit belongs to the name and is no row number; the first line's place has none, so the pair
// cannot be built in a loop from 1.
inline constexpr const char* DiscountText2 = "rect_discount_text2";
// The same text as ShopNames::RowBuy, but complete here, because this dialog has one buy button.
inline constexpr const char* Buy = "rect_button_buy";
inline constexpr const char* BuyHl = "rect_button_buy_hl";
inline constexpr const char* BuyText = "rect_button_buy_text";
inline constexpr const char* BuyHlText = "rect_button_buy_hl_text";
// The same eight names as RefillNames::Decorations in a different order, with the numbered circles
// running down from 7. Sharing one list would change the order of one of the dialogs.
inline constexpr const char* Decorations[] = {
    "magic_light_crop", "circle_white7", "circle_white6", "circle_white5",
    "circle_white4",    "circle_white3", "circle_white2", "circle_white",
};

// The picture controls of the shipped offers; the builder also checks each offer of
// "offers.desc" for its picture and its name text.
inline constexpr DialogControl Controls[] = {
    {Common, "cmn_mount_medium", true},
    {Common, "cmn_mount_ribbon", true},
    {Common, "cmn_button_close", true},
    {Common, "cmn_button_close_hl", true},
    {Layout, "rect_scene_border", true},
    {Layout, "rect_header", true},
    {Layout, "image_offer_starter", true},
    {Layout, "image_offersp", true},
    {Layout, "image_offer_comeback", true},
    {Layout, "rect_amount_text", true},
    {Layout, "rect_timer_header", true},
    {Layout, "rect_timer_text", true},
    {Layout, "rect_old_price_header", true},
    {Layout, "rect_old_price_text", true},
    {Layout, "red_line", true},
    {Layout, "discount_badge", true},
    {Layout, "rect_discount_text", true},
    {Layout, "rect_discount_text2", true},
    {Layout, "rect_button_buy", true},
    {Layout, "rect_button_buy_hl", true},
    {Layout, "rect_button_buy_text", true},
    {Layout, "rect_button_buy_hl_text", true},
    {Common, "cmn_button_green", false},
    {Common, "cmn_button_green_hl", false},
};
// The last two are the badge lines for SpecialOfferScene::DiscountLines. The number goes into the
// first of them that holds "%i", so a translation may put it in either line, but needs it in one
// for the discount to appear.
inline constexpr const char* Texts[] = {"specialoffer_timer", "specialoffer_old_price",
                                        "specialoffer_discount1", "specialoffer_discount2"};

} // namespace OfferNames

namespace DialogNames
{

// The decorations of the lives refill and the special offer, drawn by their slots' attachments.
inline constexpr const char* RingPictures[] = {
    "magic_light_crop.png", "circle_white.png",  "circle_white2.png", "circle_white3.png",
    "circle_white4.png",    "circle_white5.png", "circle_white6.png", "circle_white7.png",
};

} // namespace DialogNames
