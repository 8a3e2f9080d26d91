#include "DialogSkeletons.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>

namespace Content
{
namespace
{

// Kept equal to content/layouts/pause.desc and the controls of common2.desc the pause reads.
constexpr LayoutRect kPause[] = {
    {"rect_scene_border", 218, 163, 1318, 1123},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_button_resume", 518, 563, 1018, 723},
    {"rect_button_resume_hl", 514, 559, 1022, 727},
    {"rect_button_resume_text", 568, 593, 968, 693},
    {"rect_button_resume_hl_text", 564, 589, 972, 697},
    {"button_replay", 368, 813, 538, 983},
    {"button_replay_hl", 363, 808, 543, 988},
    {"button_map", 578, 813, 748, 983},
    {"button_map_hl", 573, 808, 753, 988},
    {"rect_button_sound_on", 788, 813, 958, 983},
    {"rect_button_sound_on_hl", 783, 808, 963, 988},
    {"rect_button_music_on", 998, 813, 1168, 983},
    {"rect_button_music_on_hl", 993, 808, 1173, 988},
};

// Kept equal to content/layouts/settings.desc and the controls of common2.desc it reads.
constexpr LayoutRect kSettings[] = {
    {"rect_scene_border", 198, 243, 1338, 1293},   {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},     {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_button_sound_on", 468, 530, 668, 730},  {"rect_button_sound_on_hl", 462, 524, 674, 736},
    {"rect_button_music_on", 868, 530, 1068, 730}, {"rect_button_music_on_hl", 862, 524, 1074, 736},
    {"rect_button_push_on", 438, 850, 558, 970},   {"rect_button_push_off", 434, 846, 562, 974},
    {"rect_push_text", 588, 875, 1108, 945},
};

// Kept equal to content/layouts/quitgame.desc and the controls of common2.desc it reads.
constexpr LayoutRect kQuit[] = {
    {"rect_scene_border", 198, 243, 1338, 1293},     {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},       {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},      {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_question_text", 408, 540, 1128, 760},     {"rect_button_yes", 408, 860, 738, 1000},
    {"rect_button_yes_hl", 404, 856, 742, 1004},     {"rect_button_yes_text", 463, 895, 683, 965},
    {"rect_button_yes_hl_text", 459, 891, 687, 969}, {"rect_button_no", 798, 860, 1128, 1000},
    {"rect_button_no_hl", 794, 856, 1132, 1004},     {"rect_button_no_text", 853, 895, 1073, 965},
    {"rect_button_no_hl_text", 849, 891, 1077, 969},
};

// Kept equal to content/layouts/scroll.desc: the scroll bar and the lower fade of the one list
// area that the alchemy log and the messages dialog share.
constexpr LayoutRect kScroll[] = {
    {"rect_lower_clip_border", 358, 1030, 1108, 1060},
    {"rect_scroll_line", 1120, 620, 1136, 1050},
    {"rect_scroll", 1110, 620, 1146, 676},
    {"rect_scroll_bottom", 1110, 994, 1146, 1050},
    {"sc_scroll", 1110, 620, 1146, 676},
};

// Kept equal to content/layouts/alchemylog.desc and the controls of common2.desc the alchemy
// log reads; its scroll bar is kScroll.
constexpr LayoutRect kAlchemyLog[] = {
    {"rect_scene_border", 198, 243, 1338, 1293}, {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},   {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},  {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_clip", 358, 610, 1108, 1060},         {"rect_row", 358, 610, 1108, 722},
    {"rect_element1", 453, 616, 553, 716},       {"plus", 588, 636, 648, 696},
    {"rect_element2", 683, 616, 783, 716},       {"equal", 818, 636, 878, 696},
    {"rect_element_final", 913, 616, 1013, 716},
};

// Kept equal to content/layouts/messages.desc and the controls of common2.desc the messages
// dialog reads; its scroll bar is kScroll.
constexpr LayoutRect kMessages[] = {
    {"cmn_mount", 248, 393, 1288, 1363},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_scene_border", 168, 293, 1308, 1423},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_tab1", 188, 520, 318, 650},
    {"rect_tab2", 188, 680, 318, 810},
    {"rect_tab3", 188, 840, 318, 970},
    {"rect_tab4", 188, 1000, 318, 1130},
    {"tab", 188, 520, 318, 650},
    {"tab_hl", 178, 515, 318, 655},
    {"mail", 213, 545, 293, 625},
    {"mail_hl", 207, 539, 299, 631},
    {"send", 213, 545, 293, 625},
    {"send_hl", 207, 539, 299, 631},
    {"get", 213, 545, 293, 625},
    {"get_hl", 207, 539, 299, 631},
    {"invite", 213, 545, 293, 625},
    {"invite_hl", 207, 539, 299, 631},
    {"rect_checkbox_all_off", 378, 500, 458, 580},
    {"rect_checkbox_all_on", 374, 496, 462, 584},
    {"rect_checkbox_text", 478, 510, 848, 570},
    {"rect_clip", 358, 610, 1108, 1060},
    {"rect_row", 358, 610, 1108, 745},
    {"rect_checkbox_on", 378, 642, 448, 712},
    {"rect_checkbox_off", 378, 642, 448, 712},
    {"rect_checkbox_disabled", 378, 642, 448, 712},
    {"rect_checkbox_tap", 363, 617, 463, 737},
    {"rect_avatar", 483, 630, 578, 725},
    {"avatar_mount", 474, 621, 587, 734},
    {"rect_level", 553, 698, 603, 738},
    {"rect_name", 618, 632, 838, 676},
    {"rect_timer", 618, 680, 838, 724},
    {"rect_desc", 848, 652, 1018, 702},
    {"life_send_sign", 1028, 642, 1098, 712},
    {"life_got_sign", 1028, 642, 1098, 712},
    {"rect_button_all", 568, 1200, 968, 1330},
    {"rect_button_all_hl", 564, 1196, 972, 1334},
    {"rect_all_text_short", 603, 1230, 863, 1300},
    {"rect_all_hl_text_short", 599, 1226, 867, 1304},
    {"rect_all_text_long", 613, 1230, 923, 1300},
    {"rect_all_hl_text_long", 609, 1226, 927, 1304},
    {"button_all_sign", 873, 1230, 943, 1300},
    {"rect_character_air", 398, 560, 698, 900},
    {"rect_character_water", 838, 560, 1138, 900},
    {"mini_ball", 723, 810, 813, 900},
    {"rect_text_invite", 398, 930, 1138, 1130},
    {"rect_button_invite", 568, 1200, 968, 1330},
    {"rect_button_invite_hl", 564, 1196, 972, 1334},
    {"rect_button_invite_text", 683, 1230, 933, 1300},
    {"rect_button_invite_hl_text", 679, 1226, 937, 1304},
    {"rect_facebook", 603, 1230, 673, 1300},
};

// Kept equal to content/layouts/fbconnect.desc and the controls of common2.desc that the social
// connect dialog and the notification prompt read.
constexpr LayoutRect kConnect[] = {
    {"cmn_mount", 248, 393, 1288, 1363},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"cmn_character_field", 378, 520, 758, 900},
    {"rect_scene_border", 168, 293, 1308, 1423},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_character_air", 418, 590, 658, 870},
    {"rect_character_water", 858, 560, 1098, 840},
    {"mini_ball", 718, 820, 798, 900},
    {"tape", 338, 910, 1198, 980},
    {"rect_notifications_tape", 338, 910, 1198, 980},
    {"rect_desc_line1", 398, 1000, 1138, 1055},
    {"rect_desc_line2", 398, 1065, 1138, 1120},
    {"rect_desc_line3", 398, 1130, 1138, 1185},
    {"rect_notifications_desc_line", 398, 1010, 1138, 1110},
    {"rect_diamonds_num", 858, 840, 978, 900},
    {"rect_diamond", 988, 835, 1058, 905},
    {"cmn_diamond", 988, 835, 1058, 905},
    {"rect_button_facebook", 568, 1240, 968, 1370},
    {"rect_button_facebook_hl", 564, 1236, 972, 1374},
    {"rect_button_facebook_text", 683, 1270, 933, 1340},
    {"rect_button_facebook_hl_text", 679, 1266, 937, 1344},
    {"rect_facebook", 603, 1270, 673, 1340},
    {"rect_button_yes", 568, 1220, 968, 1350},
    {"rect_button_yes_hl", 564, 1216, 972, 1354},
    {"rect_button_yes_text", 613, 1250, 923, 1320},
    {"rect_button_yes_hl_text", 609, 1246, 927, 1324},
};

// Kept equal to content/layouts/levelend.desc, sb_le.desc and the controls of common2.desc the
// level end reads.
constexpr LayoutRect kLevelEnd[] = {
    {"rect_scene_border", 208, 30, 1328, 1350},
    {"sble_star_mount", 468, 70, 1068, 320},
    {"sble_star1", 528, 135, 688, 295},
    {"sble_star2", 673, 90, 863, 280},
    {"sble_star3", 848, 135, 1008, 295},
    {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"cmn_character_field", 378, 520, 758, 900},
    {"cmn_character_field_on", 378, 520, 758, 900},
    {"rect_character", 378, 520, 758, 900},
    {"under_score", 798, 560, 1158, 880},
    {"rect_score_header", 828, 590, 1128, 660},
    {"rect_score", 828, 700, 1128, 830},
    {"rect_checkbox_share_on", 408, 960, 508, 1060},
    {"rect_checkbox_share_off", 404, 956, 512, 1064},
    {"rect_share_text", 528, 975, 1128, 1045},
    {"button_retry1", 418, 1170, 568, 1320},
    {"button_retry1_hl", 413, 1165, 573, 1325},
    {"rect_button_next", 628, 1170, 1078, 1320},
    {"rect_button_next_hl", 624, 1166, 1082, 1324},
    {"rect_button_next_text", 683, 1205, 1023, 1285},
    {"rect_button_next_hl_text", 679, 1201, 1027, 1289},
    {"rect_button_retry2", 543, 1170, 993, 1320},
    {"rect_button_retry2_hl", 539, 1166, 997, 1324},
    {"rect_button_retry2_text", 598, 1205, 938, 1285},
    {"rect_button_retry2_hl_text", 594, 1201, 942, 1289},
};

// Kept equal to content/layouts/selectbooster.desc, sb_le.desc and the controls of common2.desc
// the booster selection reads.
constexpr LayoutRect kSelectBooster[] = {
    {"rect_scene_border", 208, 30, 1328, 1350},
    {"sble_star_mount", 468, 70, 1068, 320},
    {"sble_star1", 528, 135, 688, 295},
    {"sble_star2", 673, 90, 863, 280},
    {"sble_star3", 848, 135, 1008, 295},
    {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"cmn_character_field", 378, 520, 758, 900},
    {"cmn_character_field_on", 378, 520, 758, 900},
    {"level_mount", 673, 298, 863, 488},
    {"rect_header", 703, 348, 833, 438},
    {"rect_button_play", 318, 1170, 748, 1320},
    {"rect_button_play_hl", 314, 1166, 752, 1324},
    {"rect_button_play_text", 373, 1205, 693, 1285},
    {"rect_button_play_hl_text", 369, 1201, 697, 1289},
    {"rect_button_video", 788, 1170, 1218, 1320},
    {"rect_button_video_hl", 784, 1166, 1222, 1324},
    {"rect_button_video_text", 843, 1205, 1163, 1285},
    {"rect_button_video_hl_text", 839, 1201, 1167, 1289},
    {"rect_button_play_alone", 543, 1170, 993, 1320},
    {"rect_button_play_alone_hl", 539, 1166, 997, 1324},
    {"rect_button_play_alone_text", 598, 1205, 938, 1285},
    {"rect_button_play_alone_hl_text", 594, 1201, 942, 1289},
    {"target_icon_mount", 888, 520, 1068, 700},
    {"rect_target_icon", 903, 535, 1053, 685},
    {"target_star1", 888, 520, 1068, 700},
    {"target_star2", 888, 520, 1068, 700},
    {"target_star3", 888, 520, 1068, 700},
    {"rect_target_header", 798, 715, 1158, 785},
    {"rect_target_text", 798, 795, 1158, 890},
    {"rect_booster", 408, 935, 538, 1065},
    {"rect_booster_text", 558, 955, 1168, 1045},
    {"rect_character", 378, 520, 758, 900},
};

// Kept equal to content/layouts/rate.desc and the controls of common2.desc the rate prompt reads.
constexpr LayoutRect kRate[] = {
    {"rect_scene_border", 198, 243, 1338, 1293},
    {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_character_air", 368, 480, 608, 720},
    {"rect_character_water", 928, 480, 1168, 720},
    {"rect_desc", 408, 730, 1128, 910},
    {"rect_button_rate", 543, 960, 993, 1110},
    {"rect_button_rate_hl", 539, 956, 997, 1114},
    {"rect_button_rate_text", 598, 995, 938, 1075},
    {"rect_button_rate_hl_text", 594, 991, 942, 1079},
    {"rect_button_survey_text", 583, 995, 843, 1075},
    {"rect_button_survey_hl_text", 579, 991, 847, 1079},
    {"rect_survey_award_text", 853, 995, 923, 1075},
    {"rect_survey_award_hl_text", 849, 991, 927, 1079},
    {"rect_diamond", 928, 1000, 998, 1070},
};

// Kept equal to content/layouts/continue.desc and the controls of common2.desc the continue
// offer reads.
constexpr LayoutRect kContinue[] = {
    {"rect_scene_border", 198, 243, 1338, 1293},
    {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_character_field", 378, 520, 758, 900},
    {"rect_booster1", 448, 590, 688, 830},
    {"rect_progress_header", 798, 520, 1158, 580},
    {"rect_goal_mount1", 828, 600, 928, 700},
    {"rect_goal_mount2", 1028, 600, 1128, 700},
    {"rect_goal_mount3", 828, 760, 928, 860},
    {"rect_goal_mount4", 1028, 760, 1128, 860},
    {"rect_goal_num", 808, 700, 948, 750},
    {"rect_goal_tick", 893, 655, 943, 705},
    {"rect_button_wheel", 368, 935, 528, 1095},
    {"rect_button_continue", 598, 955, 1038, 1095},
    {"rect_button_continue_hl", 594, 951, 1042, 1099},
    {"rect_button_continue_text", 623, 985, 853, 1065},
    {"rect_button_continue_hl_text", 619, 981, 857, 1069},
    {"rect_price_text", 863, 990, 943, 1060},
    {"rect_price_hl_text", 859, 986, 947, 1064},
    {"rect_diamond", 948, 995, 1008, 1055},
    {"rect_tutorial", 318, 1110, 578, 1250},
};

// Kept equal to content/layouts/wheel.desc and the controls of common2.desc the wheel reads. The
// wheel is centred on the frame, so the skeleton's origin is the wheel's hub.
constexpr LayoutRect kWheel[] = {
    {"rect_scene_border", 198, 243, 1338, 1293},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_wheel", 488, 488, 1048, 1048},
    {"rect_button_stop", 348, 1090, 748, 1230},
    {"rect_button_stop_hl", 344, 1086, 752, 1234},
    {"rect_stop_text", 398, 1120, 698, 1200},
    {"rect_stop_hl_text", 394, 1116, 702, 1204},
    {"rect_stop_gray_text", 398, 1120, 698, 1200},
    {"rect_start_text", 373, 1120, 593, 1200},
    {"rect_start_hl_text", 369, 1116, 597, 1204},
    {"rect_diamond_num", 603, 1125, 673, 1195},
    {"rect_diamond_num_hl", 599, 1121, 677, 1199},
    {"rect_diamond", 673, 1130, 733, 1190},
    {"rect_button_togame", 788, 1090, 1188, 1230},
    {"rect_button_togame_hl", 784, 1086, 1192, 1234},
    {"rect_button_togame_text", 828, 1120, 1148, 1200},
    {"rect_button_togame_hl_text", 824, 1116, 1152, 1204},
};

// Kept equal to content/layouts/shop.desc and the controls of common2.desc the shop reads.
constexpr LayoutRect kShop[] = {
    {"cmn_mount", 248, 393, 1288, 1363},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_scene_border", 168, 283, 1368, 1443},
    {"rect_header", 528, 358, 1008, 428},
    {"diamonds1", 300, 550, 440, 690},
    {"rect_item1", 455, 585, 800, 655},
    {"rect_button_buy1", 990, 570, 1230, 670},
    {"rect_button_buy1_hl", 986, 566, 1234, 674},
    {"rect_price1", 1020, 590, 1200, 650},
    {"rect_price1_hl", 1016, 586, 1204, 654},
    {"diamonds2", 300, 700, 440, 840},
    {"rect_item2", 455, 735, 800, 805},
    {"rect_discount2", 815, 715, 975, 825},
    {"rect_discount2_text", 835, 745, 955, 795},
    {"rect_button_buy2", 990, 720, 1230, 820},
    {"rect_button_buy2_hl", 986, 716, 1234, 824},
    {"rect_price2", 1020, 740, 1200, 800},
    {"rect_price2_hl", 1016, 736, 1204, 804},
    {"diamonds3", 300, 850, 440, 990},
    {"rect_item3", 455, 885, 800, 955},
    {"rect_discount3", 815, 865, 975, 975},
    {"rect_discount3_text", 835, 895, 955, 945},
    {"rect_button_buy3", 990, 870, 1230, 970},
    {"rect_button_buy3_hl", 986, 866, 1234, 974},
    {"rect_price3", 1020, 890, 1200, 950},
    {"rect_price3_hl", 1016, 886, 1204, 954},
    {"diamonds4", 300, 1000, 440, 1140},
    {"rect_item4", 455, 1035, 800, 1105},
    {"rect_discount4", 815, 1015, 975, 1125},
    {"rect_discount4_text", 835, 1045, 955, 1095},
    {"rect_button_buy4", 990, 1020, 1230, 1120},
    {"rect_button_buy4_hl", 986, 1016, 1234, 1124},
    {"rect_price4", 1020, 1040, 1200, 1100},
    {"rect_price4_hl", 1016, 1036, 1204, 1104},
    {"diamonds5", 300, 1150, 440, 1290},
    {"rect_item5", 455, 1185, 800, 1255},
    {"rect_discount5", 815, 1165, 975, 1275},
    {"rect_discount5_text", 835, 1195, 955, 1245},
    {"rect_button_buy5", 990, 1170, 1230, 1270},
    {"rect_button_buy5_hl", 986, 1166, 1234, 1274},
    {"rect_price5", 1020, 1190, 1200, 1250},
    {"rect_price5_hl", 1016, 1186, 1204, 1254},
    {"rect_request_message", 348, 600, 1188, 900},
    {"rect_button_refresh", 568, 1000, 968, 1140},
    {"rect_button_refresh_hl", 564, 996, 972, 1144},
    {"rect_button_refresh_text", 698, 1042, 928, 1098},
    {"rect_button_refresh_hl_text", 694, 1038, 932, 1102},
    {"sign_refresh", 588, 1010, 688, 1130},
};

// Kept equal to content/layouts/refilllives.desc and the controls of common2.desc it reads.
constexpr LayoutRect kRefillLives[] = {
    {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_scene_border", 198, 243, 1338, 1293},
    {"rect_header", 528, 358, 1008, 428},
    {"money_lives", 653, 505, 883, 735},
    {"lives_plus", 838, 505, 918, 585},
    {"rect_lives", 723, 585, 813, 665},
    {"rect_lives_timer", 700, 800, 860, 860},
    {"rect_button_refill", 518, 890, 1018, 1020},
    {"rect_button_refill_hl", 514, 886, 1022, 1024},
    {"rect_button_refill_text", 568, 930, 778, 980},
    {"rect_button_refill_hl_text", 564, 926, 782, 984},
    {"rect_buy_price", 803, 930, 893, 980},
    {"rect_buy_price_hl", 799, 926, 897, 984},
    {"rect_diamond", 908, 925, 968, 985},
    {"rect_button_facebook", 568, 1035, 968, 1125},
    {"rect_button_facebook_hl", 564, 1031, 972, 1129},
    {"rect_button_facebook_text", 658, 1050, 938, 1110},
    {"rect_button_facebook_hl_text", 654, 1046, 942, 1114},
    {"rect_facebook", 588, 1050, 648, 1110},
};

// Kept equal to content/layouts/boosterinfo.desc and the controls of common2.desc it reads.
constexpr LayoutRect kBoosterInfo[] = {
    {"cmn_mount_medium", 318, 393, 1218, 1143},  {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},  {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"cmn_character_field", 378, 520, 758, 900}, {"rect_scene_border", 198, 243, 1338, 1293},
    {"rect_header", 528, 358, 1008, 428},        {"rect_character_field", 358, 500, 598, 740},
    {"booster_glow", 378, 520, 578, 720},        {"rect_booster", 408, 550, 548, 690},
    {"rect_desc", 628, 500, 1158, 740},          {"rect_refill", 358, 750, 598, 810},
    {"rect_text_unlock", 628, 750, 1158, 810},   {"rect_booster1_glow", 378, 830, 518, 970},
    {"rect_booster1", 398, 850, 498, 950},       {"rect_number1", 528, 870, 678, 930},
    {"button_buy1", 388, 990, 708, 1100},        {"button_buy1_hl", 384, 986, 712, 1104},
    {"rect_buy_price1", 438, 1010, 608, 1080},   {"rect_buy_price1_hl", 434, 1006, 612, 1084},
    {"rect_diamond1", 618, 1015, 678, 1075},     {"rect_booster2_glow", 808, 830, 948, 970},
    {"rect_booster2", 828, 850, 928, 950},       {"rect_number2", 958, 870, 1108, 930},
    {"rect_button_buy2", 818, 990, 1138, 1100},  {"rect_button_buy2_hl", 814, 986, 1142, 1104},
    {"rect_buy_price2", 868, 1010, 1038, 1080},  {"rect_buy_price2_hl", 864, 1006, 1042, 1084},
    {"rect_diamond2", 1048, 1015, 1108, 1075},
};

// Kept equal to content/layouts/specialoffer.desc and the controls of common2.desc it reads.
constexpr LayoutRect kSpecialOffer[] = {
    {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_scene_border", 198, 243, 1338, 1293},
    {"rect_header", 528, 358, 1008, 428},
    {"image_offer_starter", 618, 470, 918, 730},
    {"image_offersp", 618, 470, 918, 730},
    {"image_offer_comeback", 618, 470, 918, 730},
    {"rect_amount_text", 668, 735, 868, 795},
    {"rect_timer_header", 378, 820, 758, 870},
    {"rect_timer_text", 378, 870, 758, 930},
    {"rect_old_price_header", 778, 820, 1158, 870},
    {"rect_old_price_text", 848, 870, 1088, 930},
    {"red_line", 858, 885, 1078, 915},
    {"discount_badge", 948, 440, 1148, 640},
    {"rect_discount_text", 978, 485, 1118, 535},
    {"rect_discount_text2", 978, 535, 1118, 600},
    {"rect_button_buy", 518, 960, 1018, 1100},
    {"rect_button_buy_hl", 514, 956, 1022, 1104},
    {"rect_button_buy_text", 568, 990, 968, 1070},
    {"rect_button_buy_hl_text", 564, 986, 972, 1074},
};

// The rays and rings behind the heart of the lives refill and the offer's picture: each slot
// shows its own picture, the rays turn and the rings pulse one after the other.
struct Glory
{
    float cx;
    float cy;
};
constexpr Glory kRefillGlory = {768, 620};
constexpr Glory kOfferGlory = {768, 600};
constexpr float kRaysSize = 400.0f;
// "circle_white" is the smallest ring, "circle_white7" the largest.
constexpr const char* kRings[] = {"circle_white",  "circle_white2", "circle_white3",
                                  "circle_white4", "circle_white5", "circle_white6",
                                  "circle_white7"};

// The ball that bounces between the two characters of the rate prompt.
constexpr LayoutRect kMiniBall = {"mini_ball", 728, 560, 808, 640};

// The level end's stars pop in on bones of their own, one star animation each; the sparks behind
// them glow and turn.
constexpr const char* kStarBones[] = {"star1", "star2", "star3"};
constexpr const char* kStarSlots[] = {"sble_star1", "sble_star2", "sble_star3"};
constexpr LayoutRect kSparks = {"sparks1", 548, -35, 988, 405};

// Kept equal to content/layouts/friendsonlevel_v.desc: the portrait strip along the bottom edge,
// anchored at the bottom centre of the screen.
constexpr LayoutRect kStrip[] = {
    {"rect_fol_border", 0, 1336, 1536, 1536},
    {"rect_fol_clip", 40, 1352, 1496, 1520},
    {"rect_fol_friend1", 60, 1366, 220, 1506},
    {"rect_fol_friend2", 240, 1366, 400, 1506},
    {"rect_fol_facebook", 1206, 1381, 1316, 1491},
    {"fol_button_message", 164, 1450, 216, 1502},
    {"fol_button_message_hl", 161, 1447, 219, 1505},
    {"rect_fol_button_fb", 1196, 1376, 1476, 1496},
    {"rect_fol_button_fb_hl", 1192, 1372, 1480, 1500},
    {"rect_fol_button_fb_text", 1226, 1401, 1446, 1471},
    {"rect_fol_button_fb_hl_text", 1222, 1397, 1450, 1475},
    {"fol_button_fb", 1356, 1376, 1476, 1496},
    {"fol_button_fb_hl", 1352, 1372, 1480, 1500},
};
constexpr float kStripAnchorX = 768;
constexpr float kStripAnchorY = 1536;

// The wedges reach this share of the wheel's half width; the rim round them is the hub's picture.
constexpr float kWheelRimShare = 0.92f;
// The sectors' colours round the wheel, from the top clockwise.
constexpr const char* kSectorColours[] = {"e8413cff", "f39c21ff", "f6d530ff", "4cc35aff",
                                          "3c8ce8ff", "a35ad8ff", "f06eaaff", "3cc8c0ff"};

// Kept equal to content/layouts/dailybonus.desc and the controls of common2.desc it reads.
constexpr LayoutRect kDailyBonus[] = {
    {"rect_scene_border", 228, 293, 1308, 1383},
    {"cmn_mount", 248, 393, 1288, 1363},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_desc", 388, 1115, 1148, 1225},
    {"rect_button_claim", 588, 1100, 948, 1240},
    {"rect_button_claim_hl", 584, 1096, 952, 1244},
    {"rect_button_claim_text", 638, 1130, 898, 1210},
    {"rect_button_claim_hl_text", 634, 1126, 902, 1214},
    {"rect_bonus1", 323, 545, 463, 685},
    {"rect_bonus2", 573, 545, 713, 685},
    {"rect_bonus3", 823, 545, 963, 685},
    {"rect_bonus4", 1073, 545, 1213, 685},
    {"rect_bonus5", 323, 815, 463, 955},
    {"rect_bonus6", 573, 815, 713, 955},
    {"rect_bonus7", 833, 815, 973, 955},
    {"rect_bonus7_big", 1063, 815, 1203, 955},
    {"rect_bonus1_active", 323, 530, 463, 670},
    {"rect_bonus1_ani", 313, 525, 473, 685},
    {"rect_bonus_num", 318, 695, 468, 750},
    {"rect_bonus_num_ani", 308, 690, 478, 755},
    {"mount_assigned", 283, 520, 503, 760},
    {"mount_complete", 283, 520, 503, 760},
    {"mount_active", 283, 510, 503, 750},
    {"mount_active_hl", 279, 506, 507, 754},
    {"mount_active_glow", 243, 480, 543, 790},
    {"mount_assigned_big", 273, 520, 743, 760},
    {"mount_complete_big", 273, 520, 743, 760},
    {"mount_active_big", 273, 510, 743, 750},
    {"mount_active_hl_big", 269, 506, 747, 754},
    {"mount_active_glow_big", 233, 480, 783, 790},
    {"plus", 463, 570, 553, 660},
    {"plus_ani", 455, 562, 561, 668},
};

// Kept equal to content/layouts/credits.desc and the controls of common2.desc it reads.
constexpr LayoutRect kCredits[] = {
    {"rect_scene_border", 198, 243, 1338, 1293}, {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},   {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},  {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_clip", 378, 523, 1158, 1093},         {"rect_text_line", 378, 563, 1158, 623},
    {"rect_version", 378, 1113, 638, 1163},
};

// The claim's sparkles around day 1's cell, where the scene moves them onto the claimed day: a
// star of light, two widening rings, five streaks, a glow and eight dots flying out, all in a
// second.
constexpr float kClaimSeconds = 1.0f;

struct EffectSlot
{
    const char* name;
    const char* picture;
    float width;
    float height;
};

constexpr EffectSlot kClaimSlots[] = {
    {"magic_light", "magic_light", 300, 300},
    {"liquid_circle3", "liquid_circle2", 260, 260},
    {"liquid_circle2", "liquid_circle2", 200, 200},
    {"line_boom5", "line_boom", 320, 48},
    {"line_boom4", "line_boom", 320, 48},
    {"line_boom3", "line_boom", 320, 48},
    {"line_boom2", "line_boom", 320, 48},
    {"line_boom1", "line_boom", 320, 48},
    {"gradient_glow", "gradient_glow", 320, 320},
    {"dot_boom8", "dot_boom", 40, 40},
    {"dot_boom7", "dot_boom", 40, 40},
    {"dot_boom6", "dot_boom", 40, 40},
    {"dot_boom5", "dot_boom", 40, 40},
    {"dot_boom4", "dot_boom", 40, 40},
    {"dot_boom3", "dot_boom", 40, 40},
    {"dot_boom2", "dot_boom", 40, 40},
    {"dot_boom", "dot_boom", 40, 40},
};

void AddClaimEffect(Json::Value& json, float originX, float originY)
{
    const float k = kLayoutToSkeleton;
    const LayoutRect& cell = *std::find_if(std::begin(kDailyBonus), std::end(kDailyBonus),
                                           [](const LayoutRect& rect)
                                           { return std::string(rect.name) == "rect_bonus1"; });
    json["bones"].append(Bone("effect", "panel", ((cell.x0 + cell.x1) * 0.5f - originX) * k,
                              -((cell.y0 + cell.y1) * 0.5f - originY) * k));
    AnimationKeys keys;
    keys.Scale("panel", {{0, 1, 1}, {kClaimSeconds, 1, 1}});
    int line = 0;
    int dot = 0;
    for (const EffectSlot& effect : kClaimSlots)
    {
        json["bones"].append(Bone(effect.name, "effect"));
        json["slots"].append(Slot(effect.name, effect.name, effect.picture, "additive"));
        json["skins"]["default"][effect.name][effect.picture] =
            RegionAttachment(effect.width * k, effect.height * k);
        const std::string name = effect.name;
        if (name.starts_with("line_boom"))
        {
            // Five streaks turned a fifth of a half turn apart, flashing out from the centre.
            const float angle = 36.0f * static_cast<float>(line++);
            keys.Rotate(effect.name, {{0, angle, 0}, {kClaimSeconds, angle, 0}})
                .Scale(effect.name, {{0, 0.1f, 1}, {0.25f, 1.2f, 1}, {0.5f, 1.4f, 0.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.1f, 1, 0}, {0.5f, 0, 0}});
        }
        else if (name.starts_with("dot_boom"))
        {
            // Eight dots flying out in a ring.
            const float turn = 0.7853982f * static_cast<float>(dot++);
            const float reach = 190.0f * k;
            keys.Translate(effect.name,
                           {{0, 0, 0}, {0.7f, reach * std::cos(turn), reach * std::sin(turn)}})
                .Scale(effect.name, {{0, 0.4f, 0.4f}, {0.2f, 1.2f, 1.2f}, {0.7f, 0.6f, 0.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.1f, 1, 0}, {0.45f, 1, 0}, {0.75f, 0, 0}});
        }
        else if (name.starts_with("liquid_circle"))
        {
            const float start = name == "liquid_circle3" ? 0.0f : 0.15f;
            keys.Scale(effect.name, {{start, 0.2f, 0.2f}, {start + 0.6f, 1.6f, 1.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {start, 1, 0}, {start + 0.6f, 0, 0}});
        }
        else if (name == "magic_light")
        {
            keys.Rotate(effect.name, {{0, 0, 0}, {kClaimSeconds, 90, 0}})
                .Scale(effect.name,
                       {{0, 0.2f, 0.2f}, {0.3f, 1.2f, 1.2f}, {kClaimSeconds, 0.9f, 0.9f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.2f, 1, 0}, {0.7f, 1, 0}, {kClaimSeconds, 0, 0}});
        }
        else
        {
            keys.Scale(effect.name, {{0, 0.8f, 0.8f}, {0.5f, 1.2f, 1.2f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.25f, 0.8f, 0}, {kClaimSeconds, 0, 0}});
        }
    }
    json["animations"]["obtaining_item"] = keys.Value();
}

struct DialogLayout
{
    const char* skeleton;
    std::span<const LayoutRect> controls;
    // Adds what only this dialog has (bones, slots, animations); the frame's centre is given.
    void (*extend)(Json::Value& json, float cx, float cy) = nullptr;
    // The controls of a layout file that several dialogs load, such as the scroll bar.
    std::span<const LayoutRect> shared = {};
};

void AddLevelEndParts(Json::Value& json, float cx, float cy);
void AddSelectBoosterParts(Json::Value& json, float cx, float cy);
void AddRateParts(Json::Value& json, float cx, float cy);
void AddContinueParts(Json::Value& json, float cx, float cy);
void AddWheelParts(Json::Value& json, float cx, float cy);
void AddRefillGlory(Json::Value& json, float cx, float cy);
void AddOfferGlory(Json::Value& json, float cx, float cy);

// The slot's attachment takes the slot's name, still boxed by the transparent region.
void ShowOwnPicture(Json::Value& json, const char* slot)
{
    for (Json::Value& entry : json["slots"])
    {
        if (entry["name"].asString() == slot)
        {
            entry["attachment"] = slot;
        }
    }
    Json::Value& skin = json["skins"]["default"][slot];
    Json::Value attachment = skin["rect"];
    attachment["path"] = "rect";
    skin.removeMember("rect");
    skin[slot] = attachment;
}

// The characters' ball of the messages and connect dialogs: the scene draws it with
// "mini_ball.png", the texture named after the slot's attachment.
void ShowMiniBall(Json::Value& json, float, float)
{
    ShowOwnPicture(json, "mini_ball");
}

// A new dialog adds its table above and its row here.
constexpr DialogLayout kDialogs[] = {
    {"scene_pause", kPause},
    {"scene_settings", kSettings},
    {"scene_quitgame", kQuit},
    {"scene_alchemylog", kAlchemyLog, nullptr, kScroll},
    {"scene_levelend", kLevelEnd, AddLevelEndParts},
    {"scene_selectbooster", kSelectBooster, AddSelectBoosterParts},
    {"scene_dailybonus", kDailyBonus, AddClaimEffect},
    {"scene_credits", kCredits},
    {"scene_messages", kMessages, ShowMiniBall, kScroll},
    {"scene_fbconnect", kConnect, ShowMiniBall},
    {"scene_rate", kRate, AddRateParts},
    {"scene_continue", kContinue, AddContinueParts},
    {"scene_wheel", kWheel, AddWheelParts},
    {"scene_shop", kShop},
    {"scene_refilllives", kRefillLives, AddRefillGlory},
    {"scene_boosterinfo", kBoosterInfo},
    {"scene_specialoffer", kSpecialOffer, AddOfferGlory},
};

constexpr const char* kAtlas = "scene_dialogs";
constexpr const char* kBorder = "rect_scene_border";

// The panel pops in and out; the frame stays still, so the scale the scene takes from it at the
// start of "activate" is the one of the settled dialog.
void AddStateAnimations(Json::Value& list)
{
    list["activate"] = AnimationKeys()
                           .Scale("panel", {{0, 0.7f, 0.7f}, {0.2f, 1.06f, 1.06f}, {0.3f, 1, 1}})
                           .Value();
    list["active"] = AnimationKeys().Scale("panel", {{0, 1, 1}, {1, 1, 1}}).Value();
    list["deactivate"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {0.08f, 1.05f, 1.05f}, {0.25f, 0.7f, 0.7f}})
            .Value();
    list["inactive"] = AnimationKeys().Scale("panel", {{0, 0.7f, 0.7f}}).Value();
}

Sample DialogSkeleton(const DialogLayout& dialog)
{
    const auto border =
        std::find_if(dialog.controls.begin(), dialog.controls.end(),
                     [](const LayoutRect& rect) { return std::string(rect.name) == kBorder; });
    // The scene stands the skeleton at the screen's centre: the frame's centre goes there.
    const float cx = (border->x0 + border->x1) * 0.5f;
    const float cy = (border->y0 + border->y1) * 0.5f;

    Sample sample{dialog.skeleton, kAtlas, nullptr, {}, {}};
    Json::Value& json = sample.json =
        Skeleton(dialog.skeleton, (border->x1 - border->x0) * kLayoutToSkeleton,
                 (border->y1 - border->y0) * kLayoutToSkeleton);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("frame", "root"));
    json["bones"].append(Bone("panel", "root"));
    for (const LayoutRect& rect : dialog.controls)
    {
        AddLayoutSlot(json, &rect == &*border ? "frame" : "panel", rect, cx, cy);
    }
    for (const LayoutRect& rect : dialog.shared)
    {
        AddLayoutSlot(json, "panel", rect, cx, cy);
    }
    AddStateAnimations(json["animations"]);
    if (dialog.extend != nullptr)
    {
        dialog.extend(json, cx, cy);
    }
    return sample;
}

Json::Value* FindSlot(Json::Value& json, const char* name)
{
    for (Json::Value& slot : json["slots"])
    {
        if (slot["name"].asString() == name)
        {
            return &slot;
        }
    }
    return nullptr;
}

// Each star moves onto a bone at its centre, so it pops in place; its animation scales it up
// from nothing past its size and back while the sparks flare.
void AddLevelEndParts(Json::Value& json, float cx, float cy)
{
    const float k = kLayoutToSkeleton;
    Json::Value& animations = json["animations"];
    for (size_t i = 0; i < std::size(kStarSlots); ++i)
    {
        const LayoutRect* rect =
            std::find_if(std::begin(kLevelEnd), std::end(kLevelEnd),
                         [&](const LayoutRect& r) { return std::string(r.name) == kStarSlots[i]; });
        const float sx = (rect->x0 + rect->x1) * 0.5f;
        const float sy = (rect->y0 + rect->y1) * 0.5f;
        json["bones"].append(Bone(kStarBones[i], "panel", (sx - cx) * k, -(sy - cy) * k));
        (*FindSlot(json, kStarSlots[i]))["bone"] = kStarBones[i];
        json["skins"]["default"][kStarSlots[i]]["rect"] =
            RegionAttachment((rect->x1 - rect->x0) * k, (rect->y1 - rect->y0) * k);
        animations["activate_star" + std::to_string(i + 1)] =
            AnimationKeys()
                .Scale(kStarBones[i],
                       {{0, 0.2f, 0.2f}, {0.18f, 1.3f, 1.3f}, {0.3f, 0.92f, 0.92f}, {0.4f, 1, 1}})
                .Scale("sparks", {{0, 1, 1}, {0.15f, 1.25f, 1.25f}, {0.4f, 1, 1}})
                .Value();
    }

    const float sx = (kSparks.x0 + kSparks.x1) * 0.5f;
    const float sy = (kSparks.y0 + kSparks.y1) * 0.5f;
    json["bones"].append(Bone("sparks", "panel", (sx - cx) * k, -(sy - cy) * k));
    json["slots"].append(Slot(kSparks.name, "sparks", "levelend_sparks", "additive"));
    Json::Value sparks =
        RegionAttachment((kSparks.x1 - kSparks.x0) * k, (kSparks.y1 - kSparks.y0) * k);
    sparks["path"] = "rect";
    json["skins"]["default"][kSparks.name]["levelend_sparks"] = sparks;
    animations["active"] = AnimationKeys()
                               .Scale("panel", {{0, 1, 1}, {1, 1, 1}})
                               .Rotate("sparks", {{0, 0}, {3, -120}, {6, -240}, {9, -360}})
                               .Value();
}

// A locked video button makes the panel shake its head; a won booster makes it bounce. Both end
// with every control where the layout has it.
void AddSelectBoosterParts(Json::Value& json, float, float)
{
    Json::Value& animations = json["animations"];
    animations["video_lock_click"] = AnimationKeys()
                                         .Translate("panel", {{0, 0, 0},
                                                              {0.06f, -14, 0},
                                                              {0.12f, 14, 0},
                                                              {0.18f, -9, 0},
                                                              {0.24f, 9, 0},
                                                              {0.3f, 0, 0}})
                                         .Value();
    animations["booster_after_video"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {0.15f, 1.05f, 1.05f}, {0.35f, 0.98f, 0.98f}, {0.5f, 1, 1}})
            .Value();
}

// The ball hops from one character to the other and back while the prompt is open.
void AddRateParts(Json::Value& json, float cx, float cy)
{
    const float k = kLayoutToSkeleton;
    const float bx = ((kMiniBall.x0 + kMiniBall.x1) * 0.5f - cx) * k;
    const float by = -((kMiniBall.y0 + kMiniBall.y1) * 0.5f - cy) * k;
    json["bones"].append(Bone("ball", "panel", bx, by));
    json["slots"].append(Slot(kMiniBall.name, "ball", kMiniBall.name));
    Json::Value ball =
        RegionAttachment((kMiniBall.x1 - kMiniBall.x0) * k, (kMiniBall.y1 - kMiniBall.y0) * k);
    ball["path"] = "rect";
    json["skins"]["default"][kMiniBall.name][kMiniBall.name] = ball;
    json["animations"]["active"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {1.6f, 1, 1}})
            .Translate(
                "ball",
                {{0, -160, 0}, {0.4f, 0, 90}, {0.8f, 160, 0}, {1.2f, 0, 90}, {1.6f, -160, 0}})
            .Value();
}

// A slot on the bone showing the picture of its own name (boxed by the transparent region),
// size and place in layout units about the bone, turned by the angle (degrees, counterclockwise).
void AddPictureSlot(Json::Value& json, const char* slot, const char* bone, const char* picture,
                    float width, float height, float x = 0.0f, float y = 0.0f, float angle = 0.0f,
                    const char* blend = nullptr)
{
    const float k = kLayoutToSkeleton;
    json["slots"].append(Slot(slot, bone, picture, blend));
    Json::Value attachment = RegionAttachment(width * k, height * k, x * k, y * k);
    attachment["path"] = "rect";
    if (angle != 0.0f)
    {
        attachment["rotation"] = angle;
    }
    json["skins"]["default"][slot][picture] = attachment;
}

// Keys of a bone's rotation without easing: the angle at each time, in steps below a half turn.
Json::Value LinearTurn(std::initializer_list<std::pair<float, float>> keys)
{
    Json::Value list(Json::arrayValue);
    for (const auto& [time, angle] : keys)
    {
        Json::Value key;
        key["time"] = time;
        key["angle"] = angle;
        list.append(key);
    }
    return list;
}

// The character field's glow: a slowly turning light behind the booster and seven soft circles
// rising round it.
void AddContinueParts(Json::Value& json, float cx, float cy)
{
    const float k = kLayoutToSkeleton;
    const LayoutRect& field = *std::find_if(std::begin(kContinue), std::end(kContinue),
                                            [](const LayoutRect& rect)
                                            { return std::string(rect.name) == "rect_booster1"; });
    const float fx = (field.x0 + field.x1) * 0.5f;
    const float fy = (field.y0 + field.y1) * 0.5f;
    json["bones"].append(Bone("lights", "panel", (fx - cx) * k, -(fy - cy) * k));
    json["bones"].append(Bone("light", "lights"));
    AddPictureSlot(json, "magic_light_crop", "light", "magic_light_crop", 560, 560, 0, 0, 0,
                   "additive");
    const struct
    {
        const char* slot;
        float x;
        float y;
        float size;
    } circles[] = {
        {"circle_white", -120, -90, 34}, {"circle_white2", 110, -120, 26},
        {"circle_white3", -60, 130, 22}, {"circle_white4", 140, 60, 30},
        {"circle_white5", -150, 40, 20}, {"circle_white6", 40, -150, 24},
        {"circle_white7", 70, 140, 28},
    };
    AnimationKeys active;
    active.Scale("panel", {{0, 1, 1}, {2, 1, 1}});
    int n = 0;
    for (const auto& circle : circles)
    {
        json["bones"].append(Bone(circle.slot, "lights", circle.x * k, -circle.y * k));
        AddPictureSlot(json, circle.slot, circle.slot, circle.slot, circle.size, circle.size, 0, 0,
                       0, "additive");
        // Each rises a little and fades, a step later than the one before.
        const float start = 0.25f * static_cast<float>(n++);
        active.Translate(circle.slot, {{0, 0, 0}, {start, 0, 0}, {start + 1.2f, 0, 40 * k}})
            .Alpha(circle.slot, {{0, 0, 0}, {start, 0, 0}, {start + 0.4f, 1, 0}, {2, 0, 0}});
    }
    Json::Value value = active.Value();
    value["bones"]["light"]["rotate"] = LinearTurn({{0, 0}, {1, -60}, {2, -120}});
    json["animations"]["active"] = value;
}

// The wheel: eight wedges and their reward pictures on a bone that turns, the rim with the hub
// and the pointer on top, still. Sector 1 lies under the pointer when the wheel stands at a
// whole turn. "rotate_loop" is one even turn; "rotate_end" slows from the loop's speed to a stop
// on a whole turn.
void AddWheelParts(Json::Value& json, float cx, float cy)
{
    const LayoutRect& wheel = *std::find_if(std::begin(kWheel), std::end(kWheel),
                                            [](const LayoutRect& rect)
                                            { return std::string(rect.name) == "rect_wheel"; });
    const float k = kLayoutToSkeleton;
    const float wx = (wheel.x0 + wheel.x1) * 0.5f;
    const float wy = (wheel.y0 + wheel.y1) * 0.5f;
    const float radius = (wheel.x1 - wheel.x0) * 0.5f * kWheelRimShare;
    json["bones"].append(Bone("wheel", "panel", (wx - cx) * k, -(wy - cy) * k));
    json["bones"].append(Bone("hub", "panel", (wx - cx) * k, -(wy - cy) * k));
    const float wedgeWidth = 2.0f * radius * std::sin(3.14159265f / 8.0f);
    for (int i = 0; i < 8; ++i)
    {
        const float turn = 45.0f * static_cast<float>(i);
        const float radians = turn * 3.14159265f / 180.0f;
        const std::string sector = "wheel_sector" + std::to_string(i + 1);
        const std::string image = "rect_wheel_image" + std::to_string(i + 1);
        // Clockwise from the top; each picture stands upright towards the rim.
        AddPictureSlot(json, sector.c_str(), "wheel", "wheel_sector", wedgeWidth, radius,
                       radius * 0.5f * std::sin(radians), radius * 0.5f * std::cos(radians), -turn);
        json["slots"][json["slots"].size() - 1]["color"] = kSectorColours[i];
        const float at = radius * 0.68f;
        AddPictureSlot(json, image.c_str(), "wheel", "rect", 96, 96, at * std::sin(radians),
                       at * std::cos(radians), -turn);
    }
    AddPictureSlot(json, "wheel_center", "hub", "wheel_center", wheel.x1 - wheel.x0,
                   wheel.y1 - wheel.y0);
    Json::Value loop;
    loop["bones"]["wheel"]["rotate"] =
        LinearTurn({{0, 0}, {0.25f, -90}, {0.5f, -180}, {0.75f, -270}, {1, -360}});
    json["animations"]["rotate_loop"] = loop;
    // Eased out: the angle is -360 (1 - (1 - t/T)^2), so it starts at one turn a second and
    // stops on the whole turn.
    Json::Value end;
    Json::Value keys(Json::arrayValue);
    constexpr float kEndSeconds = 2.0f;
    for (int step = 0; step <= 20; ++step)
    {
        const float t = kEndSeconds * static_cast<float>(step) / 20.0f;
        const float left = 1.0f - t / kEndSeconds;
        Json::Value key;
        key["time"] = t;
        key["angle"] = -360.0f * (1.0f - left * left);
        keys.append(key);
    }
    end["bones"]["wheel"]["rotate"] = keys;
    json["animations"]["rotate_end"] = end;
}

// The glory's slots on bones at its centre: rays turning once in twelve seconds, rings swelling
// and fading in turn, from the inside out.
void AddGlory(Json::Value& json, float cx, float cy, const Glory& glory)
{
    const float k = kLayoutToSkeleton;
    const float gx = (glory.cx - cx) * k;
    const float gy = -(glory.cy - cy) * k;
    Json::Value& skin = json["skins"]["default"];
    const auto add = [&](const char* name, float size)
    {
        json["bones"].append(Bone(name, "panel", gx, gy));
        json["slots"].append(Slot(name, name, name));
        Json::Value region = RegionAttachment(size * k, size * k);
        region["path"] = "rect";
        skin[name][name] = region;
    };
    add("magic_light_crop", kRaysSize);
    for (size_t ring = 0; ring < std::size(kRings); ++ring)
    {
        add(kRings[ring], 170.0f + 34.0f * static_cast<float>(ring));
    }
    AnimationKeys keys;
    keys.Scale("panel", {{0, 1, 1}, {12, 1, 1}})
        .Rotate("magic_light_crop", {{0, 0}, {4, -120}, {8, -240}, {12, -360}});
    for (size_t ring = 0; ring < std::size(kRings); ++ring)
    {
        // Two pulses a loop, each ring a little later than the one inside it.
        const float start = 0.4f * static_cast<float>(ring + 1);
        keys.Scale(kRings[ring], {{0, 1, 1},
                                  {start, 1, 1},
                                  {start + 1.5f, 1.08f, 1.08f},
                                  {start + 3.0f, 1, 1},
                                  {start + 4.5f, 1.08f, 1.08f},
                                  {start + 6.0f, 1, 1},
                                  {12, 1, 1}})
            .Alpha(kRings[ring], {{0, 0.7f, 0},
                                  {start + 1.5f, 0.25f, 0},
                                  {start + 3.0f, 0.7f, 0},
                                  {start + 4.5f, 0.25f, 0},
                                  {start + 6.0f, 0.7f, 0},
                                  {12, 0.7f, 0}});
    }
    json["animations"]["active"] = keys.Value();
}

void AddRefillGlory(Json::Value& json, float cx, float cy)
{
    AddGlory(json, cx, cy, kRefillGlory);
}

void AddOfferGlory(Json::Value& json, float cx, float cy)
{
    AddGlory(json, cx, cy, kOfferGlory);
}

// The friends strip: its slots around the screen point it stands on, the four state animations
// of the scenes it plays beside.
Sample StripSkeleton()
{
    const float k = kLayoutToSkeleton;
    Sample sample{"scene_friendsonlevel", kAtlas, nullptr, {}, {}};
    Json::Value& json = sample.json = Skeleton("scene_friendsonlevel", 1536 * k, 200 * k);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("frame", "root"));
    json["bones"].append(Bone("panel", "root"));
    for (const LayoutRect& rect : kStrip)
    {
        AddLayoutSlot(json, &rect == &kStrip[0] ? "frame" : "panel", rect, kStripAnchorX,
                      kStripAnchorY);
    }
    Json::Value& list = json["animations"];
    list["activate"] = AnimationKeys().Translate("panel", {{0, 0, -200 * k}, {0.3f, 0, 0}}).Value();
    list["active"] = AnimationKeys().Translate("panel", {{0, 0, 0}, {1, 0, 0}}).Value();
    list["deactivate"] =
        AnimationKeys().Translate("panel", {{0, 0, 0}, {0.25f, 0, -200 * k}}).Value();
    list["inactive"] = AnimationKeys().Translate("panel", {{0, 0, -200 * k}}).Value();
    return sample;
}

} // namespace

void AddDialogSkeletons(std::vector<Sample>& samples)
{
    for (const DialogLayout& dialog : kDialogs)
    {
        Sample sample = DialogSkeleton(dialog);
        // One transparent region gives every slot its box; the first skeleton carries the page.
        if (&dialog == &kDialogs[0])
        {
            sample.page = std::make_unique<Canvas>(16, 16);
            sample.regions = {{"rect", 0, 0, 8, 8}};
            // The claim's sparkles take their pictures by these names.
            for (const char* picture :
                 {"magic_light", "liquid_circle2", "line_boom", "gradient_glow", "dot_boom"})
            {
                sample.regions.push_back({picture, 0, 0, 8, 8});
            }
        }
        samples.push_back(std::move(sample));
    }
    samples.push_back(StripSkeleton());
}

} // namespace Content
