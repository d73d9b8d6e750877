/*
 * Gives the player tests a fixed time zone, fixed race and class lists, and helpers that load a
 * text as a player file and hide passwords. The zone is process-wide state, set before the tests
 * run and changed for a while by ScopedTimeZone.
 */
#include "tests/player/player_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "player/player_reader.h"
#include "tests/support/test_files.h"

namespace {

constexpr const char* kTestTimeZone = "UTC";

// Time values go through local time: every player test runs in one fixed zone.
class TimeZoneEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        ::setenv("TZ", kTestTimeZone, 1);
        ::tzset();
    }
};

// Registered during static initialisation, ahead of the test run. The framework owns and deletes
// the object; the variable exists just to make the call happen.
[[maybe_unused]] ::testing::Environment* const kTimeZone =
    ::testing::AddGlobalTestEnvironment(new TimeZoneEnvironment);

}  // namespace

const NameList& TestRaces() {
    static const NameList races = {"Human", "Elf", "Dwarf", "Halfling", "Pixie"};
    return races;
}

const NameList& TestClasses() {
    static const NameList classes = {"Mage", "Cleric", "Thief", "Warrior", "Vampire", "Druid"};
    return classes;
}

std::unique_ptr<CCharacterV1> LoadPlayerText(const std::string& text) {
    TempDir dir;
    WriteFile(dir / "player", text);
    return LoadV1pFile(dir / "player");
}

std::string MaskPasswords(const std::string& text) {
    std::istringstream in(text);
    std::string masked;
    std::string line;
    // Each line gets a line break back, so a missing one at the end of the text doesn't show here.
    while (std::getline(in, line)) {
        if (line.rfind("Password", 0) == 0) line = "Password     <hidden>";
        masked += line;
        masked += '\n';
    }
    return masked;
}

ScopedTimeZone::ScopedTimeZone(const char* zone) {
    const char* previous = std::getenv("TZ");
    // Copied before the zone is changed, since setenv may invalidate the pointer from getenv.
    m_previous = previous ? previous : kTestTimeZone;
    ::setenv("TZ", zone, 1);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    ::setenv("TZ", m_previous.c_str(), 1);
    ::tzset();
}
