/*
 * Sends raw text messages through a BridgeDispatcher and checks the JSON replies. The fixture
 * registers a few small commands behind a policy that refuses one name prefix, and send collects
 * whatever comes back. Bad input ends in one of two ways: a message with a usable id gets an error
 * reply, while one without an id, or from the wrong sender, gets no reply at all. The tests tell
 * these apart by the number of replies.
 */
#include <gtest/gtest.h>

#include "bridge_dispatcher.h"

namespace nestwick {
namespace {

// Admits everything but commands starting with "denied.".
std::optional<std::string> admit_all_but_denied(std::string_view command, const nlohmann::json&) {
  // A returned text refuses the command and reaches the page as the reply's error; nullopt admits
  // it.
  if (command.starts_with("denied.")) return "command " + std::string(command) + " is not permitted";
  return std::nullopt;
}

// GoogleTest builds a new fixture for each test, so a token, origin or observer set in one test
// does not reach the next.
class BridgeDispatcherTest : public ::testing::Test {
 protected:
  BridgeDispatcherTest() : bridge(admit_all_but_denied) {
    bridge.add_sync("echo.args", [](const nlohmann::json& args) { return BridgeResult::success(args); });
    // Sets a flag so that a test can prove the handler was not entered, which the error reply
    // alone would not show.
    bridge.add_sync("denied.thing", [this](const nlohmann::json&) {
      ran_denied = true;
      return BridgeResult::success();
    });
    // The explicit return type is needed because the body only throws. The dispatcher has to turn
    // the exception into an error reply.
    bridge.add_sync("boom.throw", [](const nlohmann::json&) -> BridgeResult { throw std::runtime_error("kaput"); });
    // Completes the same call twice on purpose; AnswersEachCallOnce expects the second result to
    // be discarded.
    bridge.add("twice.complete", [](const nlohmann::json&, BridgeCompletion done) {
      done(BridgeResult::success(1));
      done(BridgeResult::success(2));
    });
  }

  // Returns the replies that arrive while dispatch runs, so an empty vector means the message was
  // dropped. The callback refers to the local vector, so the commands used here must complete
  // before dispatch returns.
  std::vector<nlohmann::json> send(std::string_view raw) {
    std::vector<nlohmann::json> replies;
    bridge.dispatch(raw, [&](const std::string& reply) { replies.push_back(nlohmann::json::parse(reply)); });
    return replies;
  }

  BridgeDispatcher bridge;
  bool ran_denied = false;
};

TEST_F(BridgeDispatcherTest, AnswersAdmittedCommandWithItsValue) {
  const auto replies = send(R"({"id":7,"command":"echo.args","args":{"a":1}})");
  ASSERT_EQ(replies.size(), 1u);
  // Comparing the whole object also catches a field that should not be in the reply.
  EXPECT_EQ(replies[0], (nlohmann::json{{"id", 7}, {"ok", true}, {"value", {{"a", 1}}}}));
}

TEST_F(BridgeDispatcherTest, RefusedCommandRejectsAndNeverRuns) {
  const auto replies = send(R"({"id":1,"command":"denied.thing"})");
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0]["ok"]);
  EXPECT_EQ(replies[0]["error"], "command denied.thing is not permitted");
  EXPECT_FALSE(ran_denied);
}

TEST_F(BridgeDispatcherTest, MalformedCallsAreAnsweredWithErrors) {
  // Each message has a numeric id, so each can be answered. The policy admits "nobody.home", so
  // its error comes from the missing handler and not from a refusal.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"id":2})", "malformed call: the command must be a text"},
      {R"({"id":2,"command":5})", "malformed call: the command must be a text"},
      {R"({"id":2,"command":"echo.args","args":[1]})", "malformed call: the arguments of echo.args must be an object"},
      {R"({"id":2,"command":"nobody.home"})", "command nobody.home is not available in this host"},
      {R"({"id":2,"command":"boom.throw"})", "boom.throw failed: kaput"},
  };
  for (const auto& [raw, error] : cases) {
    const auto replies = send(raw);
    ASSERT_EQ(replies.size(), 1u) << raw;
    EXPECT_FALSE(replies[0]["ok"]) << raw;
    EXPECT_EQ(replies[0]["error"], error) << raw;
  }
}

TEST_F(BridgeDispatcherTest, MessagesWithoutAnIdAreDropped) {
  // There is no id to address a reply to. A text such as "1" does not count as an id, and the
  // message that lacks its closing brace cannot be parsed, so its id is lost as well.
  for (const char* raw : {"", "not json", "[]", "42", R"({"command":"echo.args"})", R"({"id":"1","command":"x"})",
                          "{\"id\":1,\"command\":\"echo.args\"", "\xff\xfe"}) {
    EXPECT_TRUE(send(raw).empty()) << raw;
  }
}

TEST_F(BridgeDispatcherTest, AnswersEachCallOnce) {
  const auto replies = send(R"({"id":3,"command":"twice.complete"})");
  ASSERT_EQ(replies.size(), 1u);
  // The first completion wins; the value 2 goes nowhere.
  EXPECT_EQ(replies[0]["value"], 1);
}

// An args of null reaches the handler as an empty object, so handlers can look up fields without
// testing for null first.
TEST_F(BridgeDispatcherTest, NullArgsCountAsEmpty) {
  const auto replies = send(R"({"id":4,"command":"echo.args","args":null})");
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]["value"], nlohmann::json::object());
}

TEST_F(BridgeDispatcherTest, ObserverSeesEveryAnsweredCall) {
  std::vector<std::string> seen;
  bridge.observe([&](const std::string& command, const BridgeResult& result) {
    seen.push_back(command + (result.ok ? " ok" : " failed"));
  });
  send(R"({"id":1,"command":"echo.args"})");
  send(R"({"id":2,"command":"denied.thing"})");
  send(R"({"id":3})");
  // Refused and malformed calls are observed too. The third message names no command, so the
  // observer gets an empty name and the entry is just " failed".
  EXPECT_EQ(seen, (std::vector<std::string>{"echo.args ok", "denied.thing failed", " failed"}));
}

TEST_F(BridgeDispatcherTest, RequiredTokenKeepsOtherSendersOut) {
  // From here on a missing, wrong or non-text token drops the message without an error reply, so
  // the sender learns nothing from it.
  bridge.require_token("abc123");
  EXPECT_TRUE(send(R"({"id":5,"command":"echo.args"})").empty());
  EXPECT_TRUE(send(R"({"token":"wrong","id":5,"command":"echo.args"})").empty());
  EXPECT_TRUE(send(R"({"token":1,"id":5,"command":"echo.args"})").empty());
  EXPECT_EQ(send(R"({"token":"abc123","id":5,"command":"echo.args"})").size(), 1u);
}

TEST_F(BridgeDispatcherTest, OnlyTheAppOriginsFrameIsAnswered) {
  bridge.require_token("abc123");
  bridge.require_origin("nestwick-app://nestwick.localhost");
  // The token is right in each case, so the origin alone decides. The match is exact: the fourth
  // entry differs from the required origin in letter case and by a trailing space, and the last is
  // a number, not a text.
  for (const char* origin : {R"("https://evil.example")", R"("null")", R"("nestwick-app://other.localhost")",
                             R"("NESTWICK-APP://nestwick.localhost ")", "1"}) {
    EXPECT_TRUE(send(std::string(R"({"token":"abc123","origin":)") + origin + R"(,"id":5,"command":"echo.args"})")
                    .empty())
        << origin;
  }
  EXPECT_TRUE(send(R"({"token":"abc123","id":5,"command":"echo.args"})").empty()) << "no origin";
  EXPECT_EQ(send(R"({"token":"abc123","origin":"nestwick-app://nestwick.localhost","id":5,"command":"echo.args"})")
                .size(),
            1u);
}

// Splices args into the message as raw JSON without escaping, so the caller must pass a complete
// JSON value.
std::string call_with_args(const std::string& args) {
  return R"({"id":9,"command":"echo.args","args":)" + args + "}";
}

TEST_F(BridgeDispatcherTest, DeeplyNestedArgumentsAreRefusedWithTheirId) {
  // The message is level 1, its arguments level 2: 62 arrays inside fill the 64 levels.
  const std::string within = R"({"a":)" + std::string(62, '[') + std::string(62, ']') + "}";
  const auto fine = send(call_with_args(within));
  ASSERT_EQ(fine.size(), 1u);
  EXPECT_EQ(fine[0]["ok"], true);

  // 63 arrays on top of the two outer levels make 65, one too many. The reply still has the id and
  // names the command, so both must stay readable when the arguments go past the limit.
  for (const std::size_t levels : {63, 80000}) {
    const auto replies = send(call_with_args(R"({"a":)" + std::string(levels, '[') + std::string(levels, ']') + "}"));
    ASSERT_EQ(replies.size(), 1u) << levels;
    EXPECT_EQ(replies[0]["id"], 9);
    EXPECT_EQ(replies[0]["error"], "malformed call: the arguments of echo.args are nested too deeply");
  }
}

TEST_F(BridgeDispatcherTest, MessagesOverOneMebibyteAreDropped) {
  const std::string padding(1 << 20, 'x');
  // The padding alone fills the whole mebibyte, so the text around it pushes the message over the
  // limit.
  EXPECT_TRUE(send(call_with_args(R"({"a":")" + padding + "\"}")).empty());
  // Subtracts what the message weighs with an empty string: 1048576 - 46 leaves 1048530
  // characters, which makes the message exactly one mebibyte.
  const std::string just_fits(padding.size() - call_with_args(R"({"a":""})").size(), 'x');
  const auto replies = send(call_with_args(R"({"a":")" + just_fits + "\"}"));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]["value"]["a"].get<std::string>().size(), just_fits.size());
}

}  // namespace
}  // namespace nestwick
