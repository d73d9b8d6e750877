#pragma once

#include <string>

#include "skill/skill_records.h"

class TextReader;

// Read a whole skill or herb table into the (empty) list, one record per "#SKILL" or "#HERB"
// section in file order. Both section kinds are read alike in either kind of file.
// False only when the file cannot be opened. A line outside a section that is neither a
// "*" comment nor a "#" header ends the load early, which still counts as read. A fault in a
// field raises CGralmException; the records read by then stay in the list.
// The messages of each section go to the log as soon as the section has been read.
bool LoadV1SkillList(const std::string& path, CSkillV1List& list);
bool LoadV14SkillList(const std::string& path, CSkillV14List& list);
// The same from a reader already opened on path; one that could not open it is false, as a
// path that cannot be opened is.
bool LoadV1SkillList(TextReader& in, const std::string& path, CSkillV1List& list);
bool LoadV14SkillList(TextReader& in, const std::string& path, CSkillV14List& list);
