// The JSON report keeps every name and message it cannot write as UTF-8 in its exact bytes.
#include "cli/run_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using namespace std::string_literals;

// Each text is written as UTF-8, every bad byte replaced by U+FFFD, and beside it, when it is not
// UTF-8, its bytes in base64 (written here by hand).
struct Case {
    std::string text;
    std::string written;
    std::string bytes;  // empty: none beside it
};

const Case kCases[] = {
    {"old/area/harbor.are", "old/area/harbor.are", ""},
    {"old/area/caf\xc3\xa9.are", "old/area/caf\xc3\xa9.are", ""},
    {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", ""},
    {"caf\xe9.are", "caf\xef\xbf\xbd.are", "Y2Fm6S5hcmU="},                    // Latin-1
    {"\xe0\x80\xaf", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", "4ICv"},          // overlong "/"
    {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", "7aCA"},          // a surrogate
    {"ab\xf0\x9f\x98", "ab\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", "YWLwn5g="},  // cut short
    {"Ulrik L\xf8vstad~", "Ulrik L\xef\xbf\xbdvstad~", "VWxyaWsgTPh2c3RhZH4="},
};

// The member and, when the case has them, its bytes beside it.
void ExpectText(const Json& object, const std::string& key, const std::string& bytesKey,
                const Case& c) {
    EXPECT_EQ(object.at(key), c.written) << key;
    if (c.bytes.empty())
        EXPECT_FALSE(object.contains(bytesKey)) << bytesKey;
    else
        EXPECT_EQ(object.value(bytesKey, Json()), c.bytes) << bytesKey;
}

TEST(RunReportJson, TextsThatAreNotUtf8KeepTheirBytesBesideThem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.written);
        RunOutcome outcome;
        FileReport file;
        file.path = c.text;
        file.outputPath = c.text;
        file.messages.Push("Area File Created:");
        file.messages.Push(c.text);
        outcome.files.push_back(std::move(file));
        const Json run = Json::parse(RunReportJson(outcome, false, {c.text}));
        const Json& written = run["files"][0];
        ExpectText(written, "path", "pathBytes", c);
        ExpectText(written, "output", "outputBytes", c);
        EXPECT_EQ(written["messages"], Json::array({"Area File Created:", c.written}));
        EXPECT_EQ(run["messages"], Json::array({c.written}));
        if (c.bytes.empty()) {
            EXPECT_FALSE(written.contains("messageBytes"));
            EXPECT_FALSE(run.contains("messageBytes"));
        } else {
            EXPECT_EQ(written.value("messageBytes", Json()), Json::array({nullptr, c.bytes}));
            EXPECT_EQ(run.value("messageBytes", Json()), Json::array({c.bytes}));
        }

        MigrationOutcome migration;
        migration.failed.push_back({c.text, c.text});
        migration.carried.push_back({c.text, c.text, false, kOtherFiles});
        MigrationSettings settings;
        settings.oldPath = c.text;
        const Json migrated = Json::parse(MigrationReportJson(migration, settings));
        ExpectText(migrated, "old", "oldBytes", c);
        ExpectText(migrated["failed"][0], "path", "pathBytes", c);
        ExpectText(migrated["failed"][0], "reason", "reasonBytes", c);
        ExpectText(migrated["carriedOver"][0], "path", "pathBytes", c);
        ExpectText(migrated["carriedOver"][0], "to", "toBytes", c);
    }
}

}  // namespace
