#include <gtest/gtest.h>

#include "orvane/base/json/record.hpp"
#include "orvane/ipc/command_args.hpp"

namespace orvane::ipc {
namespace {

namespace json = base::json;

TEST(CommandArgs, ReadsArgumentsByTheirExactKey) {
    auto args = CommandArgs::parse("set_task_time_zone", R"({"taskId":"t1","timeZone":null,"minutes":15})");
    ASSERT_TRUE(args) << args.error();
    EXPECT_EQ(args->required("taskId", json::read_string).value(), "t1");
    EXPECT_EQ(args->optional("timeZone", json::read_string).value(), std::nullopt);
    EXPECT_EQ(args->optional("absent", json::read_string).value(), std::nullopt);
    EXPECT_EQ(args->required("minutes", json::read_int<std::uint32_t>).value(), 15u);
    EXPECT_FALSE(args->has("taskid"));
}

TEST(CommandArgs, RefusalsNameTheKeyTheCommandAndTheReadersMessage) {
    auto args = CommandArgs::parse("save_task", R"({"taskId":5,"minutes":-1,"flag":"yes"})");
    ASSERT_TRUE(args);
    const std::pair<CommandResult<std::string>, std::string> cases[] = {
        {args->required("task_id", json::read_string), "invalid args `task_id` for command `save_task`: command save_task missing required key task_id"},
        {args->required("taskId", json::read_string),
         "invalid args `taskId` for command `save_task`: invalid type: integer `5`, expected a string"},
    };
    for (const auto& [result, text] : cases) {
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), text);
    }
    EXPECT_EQ(args->required("minutes", json::read_int<std::uint32_t>).error(),
              "invalid args `minutes` for command `save_task`: invalid value: integer `-1`, expected u32");
    EXPECT_EQ(args->optional("flag", json::read_bool).error(),
              "invalid args `flag` for command `save_task`: invalid type: string \"yes\", expected a boolean");
}

TEST(CommandArgs, TextThatIsNotOneObjectIsRefused) {
    EXPECT_EQ(CommandArgs::parse("app_ready", "[1]").error(), "invalid args for command `app_ready`: expected an object");
    EXPECT_EQ(CommandArgs::parse("app_ready", R"({"a":1} x)").error(),
              "invalid args for command `app_ready`: trailing characters at line 1 column 9");
}

struct Window {
    std::string label;
    std::optional<std::uint32_t> width;
};

TEST(CommandArgs, RecordArgumentsUseFieldTables) {
    static const auto fields = json::record<Window>({.expected = "struct Window", .array_expected = "struct Window with 2 elements"},
                                                    json::required("label", &Window::label, json::read_string),
                                                    json::optional("width", &Window::width, json::read_int<std::uint32_t>));
    auto args = CommandArgs::parse("open_welcome", R"({"window":{"label":"welcome"},"bad":{"width":3}})");
    ASSERT_TRUE(args);
    auto read = [](json::Reader& r) { return json::read_record(r, fields); };
    auto window = args->required("window", read);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->label, "welcome");
    EXPECT_EQ(args->required("bad", read).error(), "invalid args `bad` for command `open_welcome`: missing field `label`");
}

TEST(CommandArgs, SecretsComeOutInWipingHolders) {
    auto args = CommandArgs::parse("set_passcode", R"({"passcode":"2468","current":null,"n":1})");
    ASSERT_TRUE(args);
    auto passcode = args->secret("passcode");
    ASSERT_TRUE(passcode);
    EXPECT_TRUE(passcode->equals("2468"));
    EXPECT_EQ(args->optional_secret("current")->has_value(), false);
    EXPECT_EQ(args->secret("n").error(), "invalid args `n` for command `set_passcode`: invalid type: integer `1`, expected a string");
}

}  // namespace
}  // namespace orvane::ipc
