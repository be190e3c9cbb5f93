/*
 * Reads lists, list groups, tags, members and completion log entries out of a parsed archive and
 * checks the outcome for each. A record may be written as an object with named members or as an
 * array with its fields in a fixed order, and both forms are tried. The constants hold valid
 * records; with() and without() turn them into longer or shorter ones, and read_one() wraps the
 * result in an archive and reduces the parse to ok or a message. The last test looks at the values
 * that were read.
 */
#include <gtest/gtest.h>

#include "archive_fixtures.hpp"
#include "orvane/archive/records.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::archive {
namespace {

using namespace fixtures;

// The records beside the tasks, read from the parsed archive: no position.
struct ListCase {
    const char* name;
    // Name of the archive's array that the element is put into, such as lists or completion_log.
    std::string key;
    std::string element;
    std::string outcome;
};

std::string read_one(const ListCase& c) {
    return record_outcome(parse_lossless_archive(archive_text("\"" + c.key + "\":[" + c.element + "]")));
}

// kList is built from this string during start-up. Globals of one source file are initialised in
// the order they are written, so this one must stay above kList.
const std::string kOwner = R"("owner_id":"00000000-0000-4000-8000-0000000000aa")";
const std::string kList = R"({"id":")" + std::string(kListId) + R"(","name":"Inbox","color_hex":"#888","kind":"personal",)" +
                          kOwner + R"(,"is_archived":false,"order_key":"a0","created_at":"2024-05-01T09:30:00Z",)"
                                   R"("updated_at":"2024-05-01T09:30:00Z","hlc_timestamp":"h"})";
// The array constants leave off the closing bracket, so that a case can append further elements or
// just close the array. This one holds 11 elements; the full record has 13.
const std::string kListArray = "[\"" + std::string(kListId) + R"(","Inbox","#888",null,"personal",)"
                               R"("00000000-0000-4000-8000-0000000000aa",false,"a0","2024-05-01T09:30:00Z",)"
                               R"("2024-05-01T09:30:00Z","h")";
const std::string kGroupArray = "[\"" + std::string(kListId) + R"(","Home","a0","2024-05-01T09:30:00Z","2024-05-01T09:30:00Z","h")";
const std::string kTag = R"({"id":")" + std::string(kListId) + R"(","name":"home","color_hex":"#f00","is_system":false,)"
                                                               R"("created_at":"2024-05-01T09:30:00Z"})";
// The time has a blank in place of the T and an offset of two hours; the last test relies on both.
const std::string kMemberArray = "[\"" + std::string(kListId) + R"(","u-17","Ann","#0f0","viewer","2024-05-01 09:30:00+02:00")";
const std::string kLog = R"({"id":")" + std::string(kStepId) + R"(","task_id":")" + std::string(kTaskId) +
                         R"(","title":"Done","status":"let_go","completed_at":"2024-05-01T09:30:00Z"})";
// Ten elements, the full length of a log entry. The last four are null but still have to be there,
// as the case with nine shows.
const std::string kLogArray = "[\"" + std::string(kStepId) + "\",\"" + std::string(kTaskId) +
                              R"(",null,"Done","active","2024-05-01T09:30:00Z",null,null,null,null)";

// Swaps the closing brace for one more member, so the object must end in a brace and hold at least
// one member already. The new member comes last.
std::string with(std::string object, std::string_view member) {
    object.pop_back();
    return object + "," + std::string(member) + "}";
}

// Each round cuts from the last comma to the end, then the bracket is put back. That removes
// exactly one element as long as the dropped ones contain no comma themselves. drop_last must be
// smaller than the number of elements, since erase throws once no comma is left. For example,
// kLogArray with 7 dropped keeps the two ids and one null.
std::string without(const std::string& array_text, std::size_t drop_last) {
    std::string out = array_text;
    for (std::size_t i = 0; i < drop_last; ++i) out.erase(out.rfind(','));
    return out + "]";
}

TEST(ArchiveLists, ListsGroupsTagsMembersAndLogInBothForms) {
    const ListCase cases[] = {
        {"list object", "lists", kList, "ok"},
        {"list with unknown archived_at and is_system", "lists",
         with(kList, R"("archived_at":null,"is_system":true)"), "ok"},
        {"list array of 13", "lists", kListArray + R"(,null,false])", "ok"},
        {"list array of 11", "lists", kListArray + "]", "ok"},
        {"list array of 10", "lists", without(kListArray, 1), "invalid length 10, expected struct List with 13 elements"},
        {"list array of 3", "lists", without(kListArray, 8), "invalid length 3, expected struct List with 13 elements"},
        {"list array of 14", "lists", kListArray + R"(,null,false,1])", "invalid length 14, expected fewer elements in array"},
        {"list is_private null", "lists", with(kList, R"("is_private":null)"), "invalid type: null, expected a boolean"},
        {"list kind", "lists", R"({"kind":"Personal"})", "unknown variant `Personal`, expected `personal` or `shared`"},
        {"list owner null", "lists", R"({"id":")" + std::string(kListId) + R"(","owner_id":null})",
         "invalid type: null, expected a formatted UUID string"},
        // Byte order: `kind` sorts before `name`.
        {"list bad name and kind", "lists",
         R"({"name":1,"kind":{},"id":")" + std::string(kListId) + "\"}",
         "invalid value: map, expected map with a single key"},
        {"list kind as one-key object", "lists",
         R"({"id":")" + std::string(kListId) + R"(","kind":{"shared":1}})", "invalid type: integer `1`, expected unit"},
        {"list kind a number", "lists", R"({"kind":3})", "invalid type: integer `3`, expected string or map"},
        {"list without name and id", "lists", R"({"kind":"shared"})", "missing field `id`"},
        {"group array of 6", "list_groups", kGroupArray + "]", "ok"},
        {"group array of 5", "list_groups", without(kGroupArray, 1),
         "invalid length 5, expected struct ListGroup with 7 elements"},
        {"tag object", "tags", kTag, "ok"},
        {"tag is_system 0", "tags", R"({"is_system":0})", "invalid type: integer `0`, expected a boolean"},
        {"member array", "members", kMemberArray + "]", "ok"},
        {"member element a number", "members", "5", "invalid type: integer `5`, expected struct ListMember"},
        {"member role", "members", R"({"role":"admin"})",
         "unknown variant `admin`, expected one of `owner`, `member`, `viewer`"},
        {"member joined_at without offset", "members", R"({"joined_at":"2024-05-01T09:30:00"})",
         "premature end of input"},
        {"log object", "completion_log", kLog, "ok"},
        {"log array of 10", "completion_log", kLogArray + "]", "ok"},
        {"log array of 9", "completion_log", without(kLogArray, 1),
         "invalid length 9, expected struct CompletionLogEntry with 10 elements"},
        {"log array of 3", "completion_log", without(kLogArray, 7),
         "invalid length 3, expected struct CompletionLogEntry with 10 elements"},
        {"log completed_at null", "completion_log", R"({"completed_at":null})",
         "invalid type: null, expected an RFC 3339 formatted date and time string"},
        {"log estimate 30.0", "completion_log", with(kLog, R"("estimated_minutes":30.0)"),
         "invalid type: floating point `30.0`, expected u32"},
        {"log status", "completion_log", R"({"status":"deleted"})",
         "unknown variant `deleted`, expected one of `active`, `completed`, `let_go`, `archived`"},
    };
    for (const auto& c : cases) EXPECT_EQ(read_one(c), c.outcome) << c.name;
}

TEST(ArchiveLists, RecordsKeepTheirValuesAndOrder) {
    // In the closing ]] the first bracket ends the record, which the constants leave open, and the
    // second ends the archive's array.
    auto archive = parse_lossless_archive(archive_text(
        "\"lists\":[" + kList + "," + kListArray + "]],\"members\":[" + kMemberArray + R"(]],"completion_log":[)" +
        kLogArray + "]]"));
    // Stops the test when the parse fails, because the lines below dereference the result.
    ASSERT_TRUE(archive) << outcome(archive);
    ASSERT_EQ(archive->lists.size(), 2u);
    // The object leaves out icon_slug and the array gives a null in its place, yet both must read
    // as the same list.
    EXPECT_EQ(archive->lists[0], archive->lists[1]);
    EXPECT_FALSE(archive->lists[0].icon_slug || archive->lists[0].group_id || archive->lists[0].is_private);
    ASSERT_EQ(archive->members.size(), 1u);
    EXPECT_EQ(archive->members[0].user_id, "u-17");
    EXPECT_EQ(archive->members[0].role, domain::MemberRole::viewer);
    // 09:30 at two hours ahead of UTC is 07:30Z, so the offset has to be applied and not merely
    // accepted.
    EXPECT_EQ(domain::format_timestamp_z(archive->members[0].joined_at), "2024-05-01T07:30:00Z");
    EXPECT_EQ(archive->completion_log.at(0).status, domain::TaskStatus::active);
}

}  // namespace
}  // namespace orvane::archive
