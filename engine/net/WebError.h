#pragma once

namespace engine {

// Why a web request came back without an answer. None means a server answered: its HTTP
// status, whatever it is (404 and 500 included), is in responseCode().
enum class WebError {
    None,
    InvalidRequest,   // malformed address, a scheme other than http, https or file, a bad header
    HostNotFound,     // the host name did not resolve
    ConnectFailed,    // refused or unreachable
    Timeout,          // the request's time limit ran out
    Tls,              // handshake failed or the certificate did not verify
    RedirectRefused,  // redirected to a scheme other than http or https, or too many times
    TooLarge,         // the answer was bigger than the request's size cap
    TransferFailed,   // the connection broke during the exchange
    FileFailed,       // a local file could not be read, or the download could not be written
    Cancelled,        // cancelled, or its owner was destroyed
};

const char* toString(WebError error);

}  // namespace engine
