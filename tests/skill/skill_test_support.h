#pragma once

#include <string>
#include <vector>

#include "skill/skill_convert.h"
#include "skill/skill_reader.h"
#include "skill/skill_records.h"
#include "skill/skill_writer.h"
#include "tests/support/test_files.h"

// A scratch folder with a clean message list around the test.
class SkillScratch {
  public:
    const std::string& Path() const { return m_dir.Path(); }
    std::string operator/(const std::string& name) const { return m_dir / name; }

    // The message lines the loaders sent to the log (the blocks they ended), as the log file
    // shows them; empty when they sent nothing.
    std::string Log() const {
        std::string lines;
        for (const std::vector<std::string>& block : LogBlocksOf(theMessages))
            for (const std::string& text : block) lines += "    " + text + "\r\n";
        return lines;
    }

    // The messages the loaders sent to the log, then those still pending, in order.
    std::vector<std::string> AllMessages() const { return theMessages.Said().Strings(); }

    std::string Input(const std::string& text) const {
        std::string path = m_dir / "input.dat";
        WriteFile(path, text);
        return path;
    }

    // The text converted through the whole chain as Skill Files; the written file, or "" when
    // none was written.
    std::string ConvertV1(const std::string& text, int fileType = 4) const {
        CSkillV1List old;
        CSkillV14List converted;
        LoadV1SkillList(Input(text), old);
        ConvertSkillList(old, converted);
        return Written(fileType, converted);
    }
    std::string ConvertV14(const std::string& text, int fileType = 4) const {
        CSkillV14List old;
        CSkillV14List converted;
        LoadV14SkillList(Input(text), old);
        ConvertSkillList(old, converted);
        return Written(fileType, converted);
    }

  private:
    std::string Written(int fileType, const CSkillV14List& list) const {
        std::string out = m_dir / "out";
        std::filesystem::create_directories(out);
        if (!WriteSkillFile(fileType, out, list)) return {};
        return ReadFile(out + (fileType == 4 ? "/skills.dat" : "/herbs.dat"));
    }

    MessageScope m_messages;
    TempDir m_dir;
};

// One converted section body of a V2 file, without the file's first and last lines.
inline std::string V2File(const std::string& header, const std::string& body) {
    return "#Version      1000           Kestrune V2\n\n#" + header + "\n" + body + "#END\n";
}
