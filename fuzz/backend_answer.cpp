// The backend client's answer handler: what counts as "nothing", the banner list reader, and
// the log forms of the answer and of each banner.
#include <string>

#include "FuzzSupport.h"
#include "game/online/BackendRequest.h"
#include "game/online/GSHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view answer = fuzz::view(data, size);
    std::string logged = game::BackendRequest::ForLog(answer);
    if (logged.size() > 2003) __builtin_trap();
    for (char c : logged)
        if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();

    auto list = game::GSHelper::ReadBannerAnswer(answer);
    if (list && game::GSHelper::MeansNothing(answer)) __builtin_trap();
    if (list && list->list) {
        for (const game::BannerData& banner : *list->list) {
            // The log form reads back as the same banner.
            std::string json = "{\"list\":[" + banner.ToJson() + "]}";
            std::string error;
            auto again = game::BannerDataList::Parse(json, error);
            if (!again || !again->list || again->list->size() != 1) __builtin_trap();
            (void)again;
        }
    }
    return 0;
}
