/*
 * Checks the texts a user reads, from picking a catalogue by tag to plurals, number formats,
 * isolation marks and messages built out of others. All tests but the last call MessageFormatter
 * directly with a tag, an id, arguments and a flag for isolation marks; the last goes through
 * Localisation, which takes the tag from its current locale or from the caller. A formatter caches
 * the bundles it builds, and several threads may share one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "orvane/i18n/localisation.hpp"
#include "orvane/i18n/messages.hpp"
#include "orvane/testing/message_formatter_probe.hpp"

using namespace orvane::i18n;

namespace {
// These two characters surround an inserted argument when the last parameter of format_message is
// true, so that a name in another writing direction can't reorder the sentence around it.
const std::string kFsi = "\u2068";
const std::string kPdi = "\u2069";
}  // namespace

TEST(Messages, CatalogueChoiceAndFallbacks) {
    MessageFormatter f;
    struct Case {
        const char* tag;
        const char* id;
        std::string out;
    };
    // The formatter matches the whole tag, ignoring case, and doesn't drop a region: de-DE gives
    // English although de has a catalogue. Callers therefore have to pass a tag that has already
    // been negotiated. An unknown id comes back as the text itself.
    const Case cases[] = {
        {"en", "tray-quit", "Quit"},
        {"pt", "tray-quit", "Quit"},  // no catalogue for pt alone
        {"en-US", "tray-quit", "Quit"},
        {"de-DE", "tray-quit", "Quit"},
        {"pt-br", "tray-quit", "Sair"},
        {"PT-BR", "tray-quit", "Sair"},
        {"de", "tray-quit", "Beenden"},
        {"FR", "list-inbox-name", "Boîte de réception"},
        {"es", "confirm-word-rotate", "ROTAR"},
        {"en", "no-such-id", "no-such-id"},
        {"de", "no-such-id", "no-such-id"},
        {"en", "-passphrase-guidance", "-passphrase-guidance"},  // terms are not messages
        {"en-XA", "tray-quit", "[Ǫûûîîţ]"},
        {"en-XB", "tray-quit", "\u202EQuit\u202C"},
    };
    for (const auto& c : cases) EXPECT_EQ(f.format_message(c.tag, c.id, {}, false), c.out) << c.tag << " " << c.id;
    // pt-br and PT-BR are kept apart in the cache, with the same content.
    MessageFormatter g;
    // The cache key is the tag as written plus the isolation flag: two spellings with marks and
    // one without make three bundles.
    g.format_message("pt-br", "tray-quit", {}, true);
    g.format_message("PT-BR", "tray-quit", {}, true);
    g.format_message("PT-BR", "tray-quit", {}, false);
    EXPECT_EQ(MessageFormatterProbe::cached_bundles(g), 3u);
}

TEST(Messages, ArgumentsIsolationAndPlurals) {
    MessageFormatter f;
    EXPECT_EQ(f.format_message("en", "notification-agent-waiting", {{"client", std::string("Claude")}}, true),
              kFsi + "Claude" + kPdi + " is waiting for your OK in Orvane.");
    EXPECT_EQ(f.format_message("en", "notification-agent-waiting", {{"client", std::string("Claude")}}, false),
              "Claude is waiting for your OK in Orvane.");
    EXPECT_EQ(f.format_message("en", "window-main-title", {}, false), "Orvane - To Do");
    // Numbers are passed as doubles, and the plural form is chosen from the value: 1.0 picks the
    // wording without a digit, 3.0 the one that prints it.
    EXPECT_EQ(f.format_message("en", "notification-missed-reminders", {{"count", 1.0}}, false), "You missed one reminder");
    EXPECT_EQ(f.format_message("en", "notification-missed-reminders", {{"count", 3.0}}, false), "You missed 3 reminders");
    // A missing argument doesn't fail the call. The general plural form is used and the argument's
    // name is shown in braces.
    EXPECT_EQ(f.format_message("en", "notification-missed-reminders", {}, false), "You missed {$count} reminders");
    // French uses the singular for amounts below 2, so 1.5 gives heure without an s, and the
    // number takes a decimal comma.
    EXPECT_EQ(f.format_message("fr", "notification-snooze-hours", {{"count", 1.5}}, false), "1,5 heure");
    // German groups thousands with a dot, so 1200.0 is printed as 1.200.
    EXPECT_EQ(f.format_message("de", "import-summary-imported", {{"count", 1200.0}}, false), "1.200 Aufgaben importiert.");
    // A pseudo-locale accents literal text only, never the arguments.
    EXPECT_TRUE(f.format_message("en-XA", "notification-agent-waiting", {{"client", std::string("Bo")}}, false).starts_with("[Bo"));
}

// The English texts the import preview and the export opening show, word for word.
TEST(Messages, ImportAndOpeningTextsInEnglish) {
    MessageFormatter f;
    // The count picks between singular and plural sentences, where verbs and pronouns change along
    // with the noun, so both forms are spelled out in full for some ids.
    const struct {
        const char* id;
        double count;
        const char* out;
    } cases[] = {
        {"import-warning-kept-in-notes", 1,
         "1 task has details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in its notes."},
        {"import-warning-kept-in-notes", 2,
         "2 tasks have details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in the "
         "tasks’ notes."},
        {"import-warning-lines", 1, "1 line that isn’t a checklist item was left out."},
        {"import-warning-lines", 4, "4 lines that aren’t checklist items were left out."},
        {"import-warning-cut-to-fit", 2,
         "Notes hold at most 100,000 characters, and titles and steps 10,000: 2 tasks had more, so they were cut to "
         "fit."},
        {"import-warning-list-names-cut", 1,
         "List names hold at most 1,000 characters: 1 list had a longer one, so it was cut to fit."},
        {"import-warning-group-names-cut", 2,
         "Group names hold at most 1,000 characters: 2 groups had longer ones, so they were cut to fit."},
        {"error-notes-too-long", 0, "Notes can hold at most 100,000 characters. Shorten them, then save again."},
        {"error-open-needs-passphrase", 0, "This file opens with a passphrase. Type it to continue."},
        {"error-open-other-vault", 0,
         "This file opens with a different Recovery Kit. Open it in the Orvane that made it (or one restored with that "
         "Orvane’s Recovery Kit), or ask for a copy saved with a passphrase."},
        {"error-open-not-orvane", 0, "That isn’t a Orvane export (.orvane) file, so Orvane can’t open it."},
    };
    // Each message gets a count, even the error texts that have no use for it, because a spare
    // argument is ignored.
    for (const auto& c : cases)
        EXPECT_EQ(f.format_message("en", c.id, {{"count", c.count}}, false), c.out) << c.id << " " << c.count;
}

TEST(Messages, CompositeMessages) {
    MessageFormatter f;
    // The step and the reason are formatted first and then passed as plain text into the outer
    // sentence. Isolation is off in all three calls, or marks would end up inside the result. For
    // save-the-vault and disk-full, the inner texts become "save the vault" and the disk-full
    // reason with its advice.
    auto vault_failure = [&](const char* lang, const char* step, const char* why) {
        std::string s = f.format_message(lang, "vault-failure-step", {{"step", std::string(step)}}, false);
        std::string w = f.format_message(lang, std::string("vault-failure-why-") + why, {{"os", std::string("windows")}}, false);
        return f.format_message(lang, "vault-failure", {{"step", s}, {"why", w}}, false);
    };
    EXPECT_EQ(vault_failure("en", "save-the-vault", "disk-full"),
              "Orvane couldn't save the vault because the disk is full. Free some space, then choose Try again. "
              "Your tasks weren't changed.");
    EXPECT_EQ(vault_failure("en", "create-the-recovery-kit", "conflict"),
              "Orvane couldn't create the Recovery Kit because two old copies of your tasks were found. Nothing was "
              "changed. Your tasks weren't changed.");
    // A step the catalogue doesn't know falls to the message's default variant, so the outer
    // sentence still reads properly.
    EXPECT_EQ(f.format_message("en", "vault-failure-step", {{"step", std::string("bogus")}}, false), "open your tasks");

    // No argument is passed, so the word to type comes from the catalogue and differs by language:
    // EFFACER in French, LÖSCHEN in German.
    EXPECT_EQ(f.format_message("fr", "error-erase-not-confirmed", {}, false), "Saisissez EFFACER pour confirmer.");
    EXPECT_EQ(f.format_message("de", "error-erase-not-confirmed", {}, false), "Gib zur Bestätigung LÖSCHEN ein.");

    // The yes and no texts switch whole sentences on and off. With both set to no, left and wait
    // may be absent, and although isolation is on, no marks appear because no argument is printed.
    const MessageArgs no_no{{"show_left", std::string("no")}, {"show_wait", std::string("no")}};
    EXPECT_EQ(f.format_message("en", "error-passcode-wrong", no_no, true), "That passcode isn’t right.");
    // The two numbers choose their plurals separately: 1 gives "1 try" and 30 gives "30 seconds".
    EXPECT_EQ(f.format_message("en", "error-passcode-wrong",
                               {{"show_left", std::string("yes")}, {"left", 1.0}, {"show_wait", std::string("yes")}, {"wait", 30.0}},
                               false),
              "That passcode isn’t right. 1 try left. Try again in 30 seconds.");
    EXPECT_EQ(f.format_message("en", "error-passphrase-too-long", {{"max", 128.0}}, false),
              "That passphrase is longer than 128 characters. Use a shorter one.");
    // The minimum of 12 is part of the catalogue text, since nothing is passed in, whereas the
    // maximum above arrives as max. A change to the minimum means editing the text as well.
    EXPECT_EQ(f.format_message("en", "error-passphrase-empty", {}, false),
              "Type a passphrase. Use at least 12 characters. A few unrelated words are easy to remember and hard to "
              "guess, like “river lamp orange 42”. Orvane can’t recover a forgotten passphrase, so keep it somewhere safe.");
    EXPECT_EQ(f.format_message("en", "hello-reason-lock-method", {{"os", std::string("windows")}}, false),
              "Change how Orvane confirms it’s you");
}

TEST(Messages, ConcurrentFirstUseGivesIdenticalText) {
    MessageFormatter f;
    // Sized before any thread starts, so each thread writes to its own element and the vector
    // never moves its storage; that is why the results need no lock.
    std::vector<std::string> out(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < out.size(); ++i)
        threads.emplace_back([&, i] { out[i] = f.format_message("es", "notification-missed-reminders", {{"count", 2.0}}, true); });
    // Joining first makes the results complete and safe to read, and a std::thread destroyed while
    // still joinable would end the program.
    for (auto& t : threads) t.join();
    for (const auto& s : out) EXPECT_EQ(s, out[0]);
    EXPECT_EQ(out[0], "Te perdiste " + kFsi + "2" + kPdi + " recordatorios");
    // All eight threads ask for the same tag and flag, so however they race for the first use, one
    // bundle must remain.
    EXPECT_EQ(MessageFormatterProbe::cached_bundles(f), 1u);
}

TEST(Messages, LocalisationEntryPoints) {
    FixedLocaleSource src;
    FixedEnvironment env;
    Localisation l10n(env, src);
    l10n.apply_locale_preferences("fr", "system");
    EXPECT_EQ(l10n.t_plain("tray-quit"), "Quitter");
    // t_plain leaves the isolation marks out, as plain text needs.
    EXPECT_EQ(l10n.t_plain("notification-agent-waiting", {{"client", std::string("X")}}), "X attend votre accord dans Orvane.");
    // t_plain_in uses the tag it is given for this one text, whatever the current locale, which is
    // still French here.
    EXPECT_EQ(l10n.t_plain_in("de", "tray-quit"), "Beenden");
    // A pseudo-locale outside a pseudo-locale run formats in English.
    EXPECT_EQ(l10n.t_plain_in("en-XA", "tray-quit"), "Quit");

    FixedEnvironment pseudo({{"ORVANE_DEV_SANDBOX", "1"}});
    // The pseudo-locale switch belongs to the environment given to each Localisation, so this
    // second one accents its texts while l10n doesn't.
    Localisation dev(pseudo, src);
    dev.apply_locale_preferences("en-XA", "system");
    EXPECT_EQ(dev.t_plain("tray-quit"), "[Ǫûûîîţ]");
}
