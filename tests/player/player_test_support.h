#pragma once

#include <memory>
#include <string>

#include "core/name_list.h"
#include "player/player_records.h"

// The race and class lists the player tests convert with.
const NameList& TestRaces();
const NameList& TestClasses();

// Reads an old player file held in a string.
std::unique_ptr<CCharacterV1> LoadPlayerText(const std::string& text);

// The file's text with the value of every "Password" line hidden, so a failing comparison never
// shows a password.
std::string MaskPasswords(const std::string& text);

// Sets the time zone for the lifetime of the object, then gives back the one before.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::string m_previous;
};
