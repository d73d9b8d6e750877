#include "driver/skill_table_lookup.h"

#include <string>

#include "core/list_files.h"
#include "core/messages.h"
#include "driver/message_routing.h"

bool GetSkillTable(CSkillSlotTable& table, const std::string& inputPath,
                   const std::string& skillsPath, UserInterface& ui) {
    // A table the user names is read in place of the one beside the input.
    std::string path =
        !skillsPath.empty() ? skillsPath : FindListFile(ListFileKind::SkillTable, inputPath);
    if (path.empty()) {
        std::string folder = GetDirectory(inputPath);
        std::string parent = ParentDirectory(folder);
        if (parent == "/") parent.clear();  // "/system", not "//system"
        theMessages.PushFormat("Unable to find a Skills.dat file in %s,", folder.c_str());
        theMessages.PushFormat("or in %s/system", parent.c_str());
        ShowMessages(ui, "\nArea file not converted.");
        return false;
    }
    LoadSmallSkillTable(path, table);
    return table.GetSize() > 0;
}
