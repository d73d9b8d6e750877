#include "classrace/class_convert.h"

#include <strings.h>

std::unique_ptr<CClassDataV2> ConvertClassData(std::unique_ptr<CClassDataV2> record,
                                               const NameList& /*classes*/) {
    if (!record) return nullptr;

    // The old and the new class files share their keys: the record read is the record written,
    // and only a ShoveDrag the file left at 0 (not given) takes the class's default.
    if (record->ShoveDrag == 0) {
        for (const ShoveDragDefault& row : ShoveDragDefaults) {
            if (::strcasecmp(row.className, record->Name.c_str()) == 0) {
                record->ShoveDrag = row.shoveDrag;
                break;
            }
        }
    }
    return record;
}
