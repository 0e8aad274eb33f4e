/*
 * Turns a WebError into a fixed English phrase through one switch; the results are string
 * literals, so a caller may keep the pointer and must not free it.
 */
#include "engine/net/WebError.h"

namespace engine {

const char* toString(WebError error) {
    switch (error) {
        case WebError::None: return "none";
        case WebError::InvalidRequest: return "invalid request";
        case WebError::HostNotFound: return "host not found";
        case WebError::ConnectFailed: return "connection failed";
        case WebError::Timeout: return "timed out";
        case WebError::Tls: return "TLS failure";
        case WebError::RedirectRefused: return "redirect refused";
        case WebError::TooLarge: return "answer too large";
        case WebError::TransferFailed: return "transfer failed";
        case WebError::FileFailed: return "file failure";
        case WebError::Cancelled: return "cancelled";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

}  // namespace engine
