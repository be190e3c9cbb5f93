/*
 * Tests how a command's JSON arguments are parsed, looked up by key and converted, and pins the
 * exact wording of refusals. Arguments come in as text or as an already built value tree, and the
 * two ways should agree. Some faults, such as repeated keys, trailing text and too deep nesting,
 * are refused when the text is parsed; a wrong type or range shows only when that argument is
 * read. The refusals name the command, and the argument too where one is at fault.
 */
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
    // For an optional argument an explicit null and a missing key read alike, as nullopt. Where
    // the two must differ, Patch fields are used, as a later test shows.
    EXPECT_EQ(args->optional("timeZone", json::read_string).value(), std::nullopt);
    EXPECT_EQ(args->optional("absent", json::read_string).value(), std::nullopt);
    EXPECT_EQ(args->required("minutes", json::read_int<std::uint32_t>).value(), 15u);
    // Differs from taskId only in case, so it counts as absent and gives nullopt, not "t1".
    EXPECT_EQ(args->optional("taskid", json::read_string).value(), std::nullopt);
}

TEST(CommandArgs, RefusalsNameTheKeyTheCommandAndTheReadersMessage) {
    // Parsing succeeds although the values have unsuitable types: types are checked by the reader
    // passed in, not by parse.
    auto args = CommandArgs::parse("save_task", R"({"taskId":5,"minutes":-1,"flag":"yes"})");
    ASSERT_TRUE(args);
    // Two ways to fail: task_id is not there at all, since the key given is taskId, and taskId is
    // there but holds a number. The first message comes from the lookup, the second from the
    // string reader.
    const std::pair<Outcome<std::string>, std::string> cases[] = {
        {args->required("task_id", json::read_string), "invalid args `task_id` for command `save_task`: command save_task missing required key task_id"},
        {args->required("taskId", json::read_string),
         "invalid args `taskId` for command `save_task`: invalid type: integer `5`, expected a string"},
    };
    for (const auto& [result, text] : cases) {
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), text);
    }
    // -1 is an integer, so this is an invalid value for u32 and not an invalid type.
    EXPECT_EQ(args->required("minutes", json::read_int<std::uint32_t>).error(),
              "invalid args `minutes` for command `save_task`: invalid value: integer `-1`, expected u32");
    // Optional excuses a missing or null argument, not one of the wrong type.
    EXPECT_EQ(args->optional("flag", json::read_bool).error(),
              "invalid args `flag` for command `save_task`: invalid type: string \"yes\", expected a boolean");
}

TEST(CommandArgs, TextThatIsNotOneObjectIsRefused) {
    // Valid JSON, but arguments must be an object, so an array is refused as a whole and no
    // argument is named.
    EXPECT_EQ(CommandArgs::parse("app_ready", "[1]").error(), "invalid args for command `app_ready`: expected an object");
    // Columns count from 1: the object takes columns 1 to 7, the space is 8 and the x is 9.
    EXPECT_EQ(CommandArgs::parse("app_ready", R"({"a":1} x)").error(),
              "invalid args for command `app_ready`: trailing characters at line 1 column 9");
    // Both faults are present, and the trailing text is the one reported, so the text is read to
    // its end before its kind is judged.
    EXPECT_EQ(CommandArgs::parse("app_ready", "[] x").error(),
              "invalid args for command `app_ready`: trailing characters at line 1 column 4");
    // Null does not stand for an empty set of arguments, even for a command that may need none.
    EXPECT_EQ(CommandArgs::parse("app_ready", "null").error(), "invalid args for command `app_ready`: expected an object");
    // Cut off in the middle of a value; the test asks just for a refusal and leaves the wording
    // open.
    EXPECT_FALSE(CommandArgs::parse("app_ready", R"({"a":)"));
}

TEST(CommandArgs, KindsTheirRangesAndTheirRefusals) {
    // The pieces join into one JSON object that holds both good and bad values. Parsing must
    // accept them together, because an unsuitable argument is refused only when it is asked for.
    auto args = CommandArgs::parse("toggle_task", R"({"id":"a","actualMinutes":null,"extra":[1],"minutes":-2,)"
                                                  R"("low":-9223372036854775808,"high":9223372036854775808,"half":1.0,)"
                                                  R"("ids":["a","b"],"mixed":["a",1],"on":true,"idNull":null})");
    ASSERT_TRUE(args) << args.error();
    EXPECT_EQ(args->text("id").value(), "a");
    EXPECT_EQ(args->optional_count("actualMinutes").value(), std::nullopt);
    EXPECT_EQ(args->optional_count("absent").value(), std::nullopt);
    // The lowest value an int64 can hold must come through unchanged.
    EXPECT_EQ(args->integer("low").value(), INT64_MIN);
    EXPECT_EQ(args->texts("ids").value(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(args->flag("on").value(), true);
    EXPECT_EQ(args->optional_flag("on").value(), true);

    // Each pair is the actual text and the wanted one. The number cases sit on the edges: high is
    // INT64_MAX plus 1, and half is 1.0, which is refused as a floating point number although it
    // is whole. In mixed the first element is fine, and the refusal comes from the second.
    const std::pair<std::string, std::string> refused[] = {
        {failure_text(args->text("absent").error()), "invalid args `absent` for command `toggle_task`: command toggle_task missing required key absent"},
        // A null is a value of the wrong kind for a required text, not a missing key.
        {failure_text(args->text("idNull").error()), "invalid args `idNull` for command `toggle_task`: invalid type: null, expected a string"},
        {failure_text(args->optional_count("minutes").error()), "invalid args `minutes` for command `toggle_task`: invalid value: integer `-2`, expected u32"},
        {failure_text(args->integer("high").error()), "invalid args `high` for command `toggle_task`: invalid value: integer `9223372036854775808`, expected i64"},
        {failure_text(args->integer("half").error()), "invalid args `half` for command `toggle_task`: invalid type: floating point `1.0`, expected i64"},
        {failure_text(args->texts("mixed").error()), "invalid args `mixed` for command `toggle_task`: invalid type: integer `1`, expected a string"},
        {failure_text(args->texts("id").error()), "invalid args `id` for command `toggle_task`: invalid type: string \"a\", expected a sequence"},
        {failure_text(args->flag("extra").error()), "invalid args `extra` for command `toggle_task`: invalid type: sequence, expected a boolean"},
    };
    for (const auto& [got, want] : refused) EXPECT_EQ(got, want);
}

struct Edit {
    // One field for each state a Patch can be in; the test's JSON leaves out the first, sends null
    // for the second and a value for the third.
    Patch<std::string> absent, cleared, set;
};

TEST(CommandArgs, ThreeStateFieldsTellAbsentNullAndValueApart) {
    // Static, so that the lambda below can use the table without a capture. The fields are
    // declared with defaulted so that a missing key leaves the Patch in its starting state instead
    // of being an error.
    static const auto fields = json::record<Edit>(
        {.expected = "struct Edit", .array_expected = "struct Edit with 3 elements"},
        json::defaulted("absent", &Edit::absent, patch_reader<std::string>(json::read_string)),
        json::defaulted("cleared", &Edit::cleared, patch_reader<std::string>(json::read_string)),
        json::defaulted("set", &Edit::set, patch_reader<std::string>(json::read_string)));
    auto args = CommandArgs::parse("save", R"({"edit":{"cleared":null,"set":"x"},"wrong":{"set":1}})");
    ASSERT_TRUE(args);
    auto read = [](json::Reader& r) { return json::read_record(r, fields); };
    auto edit = args->required("edit", read);
    ASSERT_TRUE(edit);
    // Left out and cleared must stay apart: one says nothing about the field, the other is an
    // explicit null.
    EXPECT_TRUE(edit->absent.left_out());
    EXPECT_TRUE(edit->cleared.cleared());
    EXPECT_EQ(edit->set, Patch<std::string>::of("x"));
    // The patch reader passes a value that isn't null to read_string, so the refusal is the string
    // reader's own, under the name of the outer argument.
    EXPECT_EQ(args->required("wrong", read).error(),
              "invalid args `wrong` for command `save`: invalid type: integer `1`, expected a string");
}

TEST(CommandArgs, AKeyGivenTwiceIsRefusedWhereverItStands) {
    // The repeats need not be neighbours or have values of the same type. In the third case x is
    // repeated earlier in the text than a, yet the repeated argument is the one reported. In the
    // nested cases the message names the argument at the top and the field that repeats, so r is
    // reported under p.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"id":"a","id":"b"})", "invalid args `id` for command `delete_task`: duplicate argument `id`"},
        {R"({"id":"a","n":1,"id":null})", "invalid args `id` for command `delete_task`: duplicate argument `id`"},
        {R"({"a":{"x":1,"x":2},"a":3})", "invalid args `a` for command `delete_task`: duplicate argument `a`"},
        // Inside an argument, at any level.
        {R"({"payload":{"title":"a","title":"b"}})", "invalid args `payload` for command `delete_task`: duplicate field `title`"},
        {R"({"id":"a","p":[1,{"q":{"r":1,"s":{},"r":2}}]})", "invalid args `p` for command `delete_task`: duplicate field `r`"},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(failure_text(CommandArgs::parse("delete_task", text).error()), want) << text;
    // Keys differing only in case are two arguments; sibling objects may share keys.
    EXPECT_TRUE(CommandArgs::parse("delete_task", R"({"id":"a","Id":"b"})"));
    // Repeats count within a single object: x stands in two sibling objects and again inside
    // itself, and none of these objects has it twice.
    EXPECT_TRUE(CommandArgs::parse("delete_task", R"({"p":[{"x":1},{"x":2}],"q":{"x":{"x":3}}})"));
    // The tree a body takes is refused alike.
    EXPECT_EQ(read_arguments("save_task", R"({"payload":{"title":"a","title":"b"}})").error(),
              "invalid args `payload` for command `save_task`: duplicate field `title`");
}

// Builds arrays inside one another: nested(3) is [[[]]].
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(CommandArgs, ValuesNestedPastTheDepthLimitAreRefusedNeverReadAsNull) {
    // The arguments' object is the first level.
    EXPECT_TRUE(CommandArgs::parse("set_list_group", R"({"groupId":)" + nested(126) + "}"));
    // The object and 126 arrays make 127 levels, the deepest that is accepted; one more array is
    // refused below.
    EXPECT_TRUE(read_arguments("set_list_group", R"({"groupId":)" + nested(126) + "}"));
    // From the first depth past the limit up to far beyond it, so that a refusal which depended on
    // using up the stack would show.
    for (std::size_t depth : {127u, 200u, 40'000u, 200'000u}) {
        const auto text = R"({"groupId":)" + nested(depth) + "}";
        // The position is the same for each depth, since reading stops at the first bracket too
        // many: {"groupId": takes 11 columns, and the 127th bracket stands at 11 + 127 = 138.
        const auto want = "invalid args for command `set_list_group`: recursion limit exceeded at line 1 column 138";
        EXPECT_EQ(CommandArgs::parse("set_list_group", text).error(), want) << depth;
        EXPECT_EQ(read_arguments("set_list_group", text).error(), want) << depth;
    }
    // A tree built elsewhere is refused at every read of it, not read as null.
    auto tree = nlohmann::json::parse(R"({"groupId":)" + nested(200) + "}");
    // A tree has no text positions, so this wording has no line or column but can name the
    // argument.
    const std::string refused = "invalid args `groupId` for command `set_list_group`: recursion limit exceeded";
    auto from_tree = CommandArgs::from_value("set_list_group", tree);
    ASSERT_FALSE(from_tree);
    EXPECT_EQ(from_tree.error(), refused);
    // The constructor returns no outcome to refuse with, unlike from_value, so the refusal has to
    // come from the reads.
    CommandArgs direct("set_list_group", tree);
    auto group = direct.optional_text("groupId");
    ASSERT_FALSE(group);
    // An optional read must fail here as well; nullopt would make a value that was sent look as if
    // it had been left out.
    EXPECT_EQ(group.error(), refused);
    auto required = direct.text("groupId");
    ASSERT_FALSE(required);
    EXPECT_EQ(required.error(), refused);
}

TEST(CommandArgs, ValueTreesAreReadAsText) {
    auto tree = nlohmann::json::parse(R"({"id":"t","n":3})");
    auto args = CommandArgs::from_value("restore_task", tree);
    ASSERT_TRUE(args);
    EXPECT_EQ(args->text("id").value(), "t");
    // Readers written for text work on a tree's numbers too, here into an 8-bit integer.
    EXPECT_EQ(args->required("n", json::read_int<std::uint8_t>).value(), 3);
    // A default nlohmann::json is null, so the three cases are null, an empty array and a string.
    for (const auto& not_object : {nlohmann::json(), nlohmann::json::array(), nlohmann::json("x")}) {
        EXPECT_EQ(CommandArgs::from_value("restore_task", not_object).error(),
                  "invalid args for command `restore_task`: expected an object");
        // Bodies that read one by one get the same refusal from every read.
        CommandArgs direct("restore_task", not_object);
        EXPECT_EQ(direct.text("id").error(), "invalid args for command `restore_task`: expected an object");
        EXPECT_EQ(direct.optional_text("id").error(), "invalid args for command `restore_task`: expected an object");
        // Optional reads are refused as well: the lack of an object is an error, not a missing
        // argument.
        EXPECT_EQ(direct.optional_secret("id").error(), "invalid args for command `restore_task`: expected an object");
    }
    // Built from the command's name alone, it has no arguments, and an optional read finds nothing
    // rather than failing.
    EXPECT_EQ(CommandArgs("get_tasks").optional_text("id").value(), std::nullopt);
}

// An argument is read as the value tree of the same text would be: a
// variant named by its index is refused there, so here too, at the top and
// inside arrays; what the variant's own buffer holds reads as it does from
// a value.
TEST(CommandArgs, ArgumentsAreRefusedWhereTheirJsonValueIsRefused) {
    // The position in this list is the variant's index: 0 for fixed, 1 for after.
    static constexpr std::string_view names[] = {"fixed", "after"};
    // Returns just the index of the chosen variant, which is enough to compare the two ways of
    // reading.
    const auto tagged = [](json::Reader& r) -> json::ReadResult<std::size_t> {
        auto t = json::read_internally_tagged(r, "mode", names, "a mode");
        if (!t) return std::unexpected(std::move(t).error());
        return t->variant;
    };
    // The variant is given by name and by index, inside an array and inside an object; [7] is an
    // index past the end of the two names.
    for (const char* arg : {R"(["after", 3])", R"([1, 3])", R"({"mode": 0})", R"({"mode": "fixed"})", R"([7])"}) {
        SCOPED_TRACE(arg);
        // Reading the value tree is the yardstick: the expected result is not written down but
        // taken from this call.
        const auto value = json::read_value(nlohmann::json::parse(arg), tagged);
        auto args = CommandArgs::parse("save_task", std::string(R"({"rule":)") + arg + "}");
        // Parsing accepts these inputs; whether the variant is acceptable is settled when rule is
        // read.
        ASSERT_TRUE(args);
        const auto read = args->required("rule", tagged);
        ASSERT_EQ(read.has_value(), value.has_value());
        if (value) {
            EXPECT_EQ(*read, *value);
        } else {
            // The message must match too: the tree reader's text follows the prefix that names the
            // argument and the command.
            EXPECT_EQ(read.error(), "invalid args `rule` for command `save_task`: " + value.error().text());
        }
    }
    // Numbers of every written form take the same way too.
    for (const char* arg : {"1.0", "1e2", "-0", "18446744073709551615", "-9223372036854775808", "3"}) {
        SCOPED_TRACE(arg);
        // The inputs cover a fraction, an exponent, a negative zero, UINT64_MAX, which is too big
        // for an int64, and INT64_MIN, which just fits. Only agreement with the tree reader is
        // checked, not a fixed result for each.
        const auto value = json::read_value(nlohmann::json::parse(arg), json::read_int<std::int64_t>);
        auto args = CommandArgs::parse("save_task", std::string(R"({"n":)") + arg + "}");
        ASSERT_TRUE(args);
        const auto read = args->required("n", json::read_int<std::int64_t>);
        ASSERT_EQ(read.has_value(), value.has_value());
        if (value) {
            EXPECT_EQ(*read, *value);
        }
    }
}

struct Window {
    std::string label;
    // Optional in the field table too, so a window without a width is accepted.
    std::optional<std::uint32_t> width;
};

TEST(CommandArgs, RecordArgumentsUseFieldTables) {
    // The table ties JSON names to members and says which must be present. It is static so that
    // the lambda that reads with it needs no capture.
    static const auto fields = json::record<Window>({.expected = "struct Window", .array_expected = "struct Window with 2 elements"},
                                                    json::required("label", &Window::label, json::read_string),
                                                    json::optional("width", &Window::width, json::read_int<std::uint32_t>));
    auto args = CommandArgs::parse("open_welcome", R"({"window":{"label":"welcome"},"bad":{"width":3}})");
    ASSERT_TRUE(args);
    auto read = [](json::Reader& r) { return json::read_record(r, fields); };
    auto window = args->required("window", read);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->label, "welcome");
    // Here bad has a width but no label. The message names the argument from the command's side
    // and the missing field from the record's side.
    EXPECT_EQ(args->required("bad", read).error(), "invalid args `bad` for command `open_welcome`: missing field `label`");
}

TEST(CommandArgs, SecretsComeOutInWipingHolders) {
    auto args = CommandArgs::parse("set_passcode", R"({"passcode":"2468","current":null,"n":1})");
    ASSERT_TRUE(args);
    auto passcode = args->secret("passcode");
    ASSERT_TRUE(passcode);
    // The text is reached through view(), since the holder is not a plain string.
    EXPECT_EQ(passcode->view(), "2468");
    // The arrow looks inside the outcome: the read of the null succeeds, and the optional within
    // it is empty.
    EXPECT_EQ(args->optional_secret("current")->has_value(), false);
    // A secret must be a JSON string; a number is refused, not turned into text.
    EXPECT_EQ(args->secret("n").error(), "invalid args `n` for command `set_passcode`: invalid type: integer `1`, expected a string");
}

}  // namespace
}  // namespace orvane::ipc
