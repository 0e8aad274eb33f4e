/*
 * Runs each request against a local HTTPS server and checks what the client reports once it has
 * finished. The fixture registers the server's routes and starts it before the test body; run()
 * then points a request at the server's authority file, sends it and pumps WebRequestQueue until
 * it completes, after which the test reads error(), responseCode() and text(). Tests about
 * certificates skip run(), because it would replace the authority setting they are there to check.
 * The queue is reached through static calls, so it is shut down after each test.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/net/WebRequestQueue.h"
#include "https/HttpsTestServer.h"
#include "https/RefusingPort.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_support::HttpsTestServer;
using testing_support::RefusingPort;

// Writes what the server received back as "method|content type|x-client header|body".
void echo(const httplib::Request& req, httplib::Response& res) {
    // A header that did not arrive leaves its field empty but keeps the bars, so one string
    // comparison covers the method, both headers and the body.
    res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                        req.get_header_value("X-Client") + "|" + req.body,
                    "text/plain");
}

// The test server does not read the body of a GET, so it reports the announced length instead,
// and closes the connection so that the unread bytes cannot pass for the next request.
void echoGet(const httplib::Request& req, httplib::Response& res) {
    res.set_header("Connection", "close");
    res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                        req.get_header_value("X-Client") + "|length " + req.get_header_value("Content-Length"),
                    "text/plain");
}

// GoogleTest builds a new fixture for each test, so each has its own server and routes.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Greeting", "yes");
            res.set_content("hello", "text/plain");
        });
        r.Post("/echo", echo);
        r.Get("/echo", echoGet);
        // The handler captures status by value because it runs long after the loop variable is
        // gone.
        for (int status : {404, 500})
            r.Get("/status/" + std::to_string(status), [status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(status == 404 ? "missing" : "broken", "text/plain");
            });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The wait of 5 seconds is far longer than the time limit the slow test sets, so an
            // answer of "late" cannot arrive before that limit.
            server.sleepUnlessStopping(5s);
            res.set_content("late", "text/plain");
        });
        r.Get("/redirect/file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        r.Get("/redirect/ftp", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "ftp://127.0.0.1/secret");
        });
        // The target is a path without scheme or host, so the client has to resolve it against the
        // URL it asked for.
        r.Get("/redirect/web", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10000, 'x'), "text/plain");
        });
        // No Content-Length: only counting the bytes as they arrive can catch it.
        r.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // httplib calls the provider repeatedly, with offset as the number of bytes written so
            // far. Ten pieces of 1000 go out at offsets 0 to 9000; at 10000 the body ends, so its
            // size equals that of /big.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 10000) {
                    sink.done();
                    // True tells httplib to carry on; false would abort the connection instead of
                    // ending the body properly.
                    return true;
                }
                std::string piece(1000, 'x');
                sink.write(piece.data(), piece.size());
                return true;
            });
        });
        // A fatal failure here keeps the test body from running against a server that is not
        // there.
        ASSERT_TRUE(server.start());
    }

    // TearDown runs before the fixture's members are destroyed, so the queue is shut down while
    // the server still exists.
    void TearDown() override { WebRequestQueue::shutdown(); }

    // Sends with the test authority trusted and pumps until the request completes.
    std::shared_ptr<WebRequest> run(std::shared_ptr<WebRequest> request) {
        // This overrides an authority file the caller has set, so a test that needs another one
        // must send the request itself.
        request->setCaFile(server.caFile());
        request->send();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(WebRequestQueue::waitFor(*request, 10s)) << request->url();
        return request;
    }

    HttpsTestServer server;
};

TEST_F(WebRequestTest, GetReturnsStatusHeadersAndBody) {
    auto request = run(WebRequest::Get(server.url("/hello")));
    EXPECT_EQ(request->error(), WebError::None) << request->errorText();
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->bytes().size(), 5u);
    // The server sent the name as X-Greeting, so the lookup must ignore case. A header that is
    // absent reads as an empty string, not as an error.
    EXPECT_EQ(request->responseHeader("x-greeting"), "yes");
    EXPECT_EQ(request->responseHeader("X-Absent"), "");
    EXPECT_TRUE(request->errorText().empty());
}

TEST_F(WebRequestTest, BodiesAndHeadersReachTheServer) {
    struct Case {
        const char* name;
        std::shared_ptr<WebRequest> request;
        std::string expected;
    };
    const std::string json = R"({"get_banner_ads":true,"gameId":"g","adsId":"a"})";
    std::vector<Case> cases;
    cases.push_back({"post", WebRequest::Post(server.url("/echo"), json, "application/json;charset=utf-8"),
                     "POST|application/json;charset=utf-8|42|" + json});
    // The backup bucket is read with a GET that still carries the body and its type.
    auto get = WebRequest::Get(server.url("/echo"));
    get->setBody(json, "application/json;charset=utf-8");
    // The body is 48 bytes long, so the last field must read "length 48".
    cases.push_back({"get with body", get,
                     "GET|application/json;charset=utf-8|42|length " + std::to_string(json.size())});
    auto headerType = WebRequest::Post(server.url("/echo"));
    // The body is set without a type, so the type the server sees can only come from the header.
    headerType->setBody("a=1").setHeader("Content-Type", "text/plain");
    cases.push_back({"content type as header", headerType, "POST|text/plain|42|a=1"});

    for (auto& c : cases) {
        // The two spellings name one header, so the second call must replace the first value
        // rather than add a second header beside it.
        c.request->setHeader("X-Client", "41").setHeader("x-client", "42");  // the later one wins
        run(c.request);
        EXPECT_TRUE(c.request->succeeded()) << c.name << ": " << c.request->errorText();
        EXPECT_EQ(c.request->text(), c.expected) << c.name;
    }
}

TEST_F(WebRequestTest, ErrorStatusesAreAnswersButARefusedConnectionIsNot) {
    for (int status : {404, 500}) {
        auto request = run(WebRequest::Get(server.url("/status/" + std::to_string(status))));
        // An answer with an error status is still an answer: error() stays None, and only
        // succeeded() and the code show that it was not a good one.
        EXPECT_EQ(request->error(), WebError::None) << status;
        EXPECT_EQ(request->responseCode(), status);
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->text(), status == 404 ? "missing" : "broken");
    }

    // Stays in scope until the request has finished, so the port is held for the whole attempt.
    RefusingPort closed;
    ASSERT_GT(closed.port(), 0);
    auto refused = run(WebRequest::Get("https://127.0.0.1:" + std::to_string(closed.port()) + "/hello"));
    EXPECT_EQ(refused->error(), WebError::ConnectFailed) << refused->errorText();
    // Without an answer there is no status, which is reported as 0.
    EXPECT_EQ(refused->responseCode(), 0);
    EXPECT_FALSE(refused->errorText().empty());
    EXPECT_TRUE(refused->text().empty());
}

TEST_F(WebRequestTest, TimeLimitEndsASlowRequest) {
    auto started = std::chrono::steady_clock::now();
    auto request = WebRequest::Get(server.url("/slow"));
    request->setTimeout(0.3);
    run(request);
    EXPECT_EQ(request->error(), WebError::Timeout) << request->errorText();
    EXPECT_EQ(request->responseCode(), 0);
    // The bound lies between the limit of 0.3 and the handler's 5 seconds, so passing shows that
    // the request was cut short and not that the handler had finished.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyToTheWeb) {
    struct Case {
        const char* path;
        WebError error;
        const char* text;
    };
    // The first two rows expect no text as well as the error; the last proves that redirects are
    // followed at all, by ending up with the body of /hello.
    const Case cases[] = {
        {"/redirect/file", WebError::RedirectRefused, ""},
        {"/redirect/ftp", WebError::RedirectRefused, ""},
        {"/redirect/web", WebError::None, "hello"},
    };
    for (const Case& c : cases) {
        auto request = run(WebRequest::Get(server.url(c.path)));
        EXPECT_EQ(request->error(), c.error) << c.path << ": " << request->errorText();
        EXPECT_EQ(request->text(), c.text) << c.path;
    }
}

TEST_F(WebRequestTest, AnswersOverTheSizeCapAreRefused) {
    for (const char* path : {"/big", "/big-chunked"}) {
        auto capped = WebRequest::Get(server.url(path));
        // Both routes send 10000 bytes, well over this cap. /big announces its length, while
        // /big-chunked does not.
        capped->setMaxResponseBytes(4000);
        run(capped);
        EXPECT_EQ(capped->error(), WebError::TooLarge) << path << ": " << capped->errorText();
        // Bytes that arrived before the cap was hit must not show up as a shortened answer.
        EXPECT_TRUE(capped->text().empty()) << path;

        auto roomy = WebRequest::Get(server.url(path));
        // The cap is inclusive: a body of exactly 10000 bytes passes a cap of 10000.
        roomy->setMaxResponseBytes(10000);
        run(roomy);
        EXPECT_TRUE(roomy->succeeded()) << path << ": " << roomy->errorText();
        EXPECT_EQ(roomy->text().size(), 10000u) << path;
    }
}

TEST_F(WebRequestTest, CertificatesThatDoNotVerifyAreRefused) {
    // A client that trusts only the system's authorities does not know the test one.
    auto unknownAuthority = WebRequest::Get(server.url("/hello"));
    unknownAuthority->setCaFile({});
    unknownAuthority->send();
    ASSERT_TRUE(WebRequestQueue::waitFor(*unknownAuthority, 10s));
    EXPECT_EQ(unknownAuthority->error(), WebError::Tls) << unknownAuthority->errorText();
    EXPECT_TRUE(unknownAuthority->text().empty());

    // A certificate from the trusted authority but issued for another host.
    HttpsTestServer otherName("other.test");
    otherName.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    ASSERT_TRUE(otherName.start());
    auto wrongHost = WebRequest::Get(otherName.url("/hello"));
    // With this server's own authority trusted, the host name is the only thing left that can make
    // verification fail.
    wrongHost->setCaFile(otherName.caFile());
    wrongHost->send();
    ASSERT_TRUE(WebRequestQueue::waitFor(*wrongHost, 10s));
    EXPECT_EQ(wrongHost->error(), WebError::Tls) << wrongHost->errorText();
}

TEST_F(WebRequestTest, DefaultAuthorityFileAppliesToRequestsThatSetNone) {
    // The default is static and outlives the request, so it is cleared again below. run() is not
    // used, as it would give the request a file of its own.
    WebRequest::SetDefaultCaFile(server.caFile());
    auto request = WebRequest::Get(server.url("/hello"))->send();
    ASSERT_TRUE(WebRequestQueue::waitFor(*request, 10s));
    WebRequest::SetDefaultCaFile({});
    EXPECT_TRUE(request->succeeded()) << request->errorText();
}

}  // namespace
}  // namespace engine
