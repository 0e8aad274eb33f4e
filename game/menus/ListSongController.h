#pragma once
#include <array>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// The free-play song list. Its two id lists are class-wide and constant, so the constants and
// the one-time unlock pass can read them before any list screen exists.
class ListSongController : public engine::Component {
public:
    // The songs whose charts and tracks ship with the game, each named by its singer's and its
    // title's words; the first is the default song. (The tutorial and "kelundo" ship too.)
    static constexpr std::array<std::string_view, 22> BuiltInSongIds{
        "be-may_keo-bong-gon-biet-bay", "be-may_nhay-lo-co-tren-may",
        "be-may_chiec-o-van-hoa", "anh-ba-den-long_pho-den-long-ba-mau",
        "anh-ba-den-long_ganh-hang-rong-vui-ve", "anh-ba-den-long_con-thuyen-la-me",
        "meo-mun-kieu_vu-dieu-rau-meo", "meo-mun-kieu_ca-kho-cho-bua-toi",
        "meo-mun-kieu_mai-ngoi-luc-ba-gio", "dj-sam-set_bass-rung-ca-pho",
        "dj-sam-set_bao-neon", "dj-sam-set_tia-chop-so-bay",
        "ba-ngoai-rock_trau-cau-va-guitar", "ba-ngoai-rock_vong-dua-toc-do-cao",
        "ba-ngoai-rock_noi-banh-chung-boc-lua", "robot-ti-hon_banh-rang-biet-hat",
        "robot-ti-hon_pin-yeu-van-nhay", "robot-ti-hon_mach-dien-mua-xuan",
        "co-tien-suong-mu_suong-som-dao-xa", "co-tien-suong-mu_giac-mo-bang-thuy-tinh",
        "ong-vua-tra-sua_tran-chau-den-toi", "ong-vua-tra-sua_da-it-duong-nhieu",
    };
    // Songs unlocked from the first start; membership ignores case.
    static constexpr std::array<std::string_view, 1> FreeSongIds{"tutorial"};
};

}  // namespace game
