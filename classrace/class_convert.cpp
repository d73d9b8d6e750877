#include "classrace/class_convert.h"

#include <strings.h>

#include <utility>

namespace {

constexpr int kGralm14Input = 1;

}  // namespace

std::unique_ptr<CClassDataV2> ConvertClassData(std::unique_ptr<CClassDataV2> oldClass,
                                               int inputVersion, bool /*interactive*/,
                                               const NameList& /*classes*/) {
    if (!oldClass || inputVersion != kGralm14Input) return nullptr;

    auto newClass = std::make_unique<CClassDataV2>();
    newClass->Name = oldClass->Name;
    newClass->AttrPrime = oldClass->AttrPrime;
    newClass->Weapon = oldClass->Weapon;
    newClass->Guild = oldClass->Guild;
    newClass->Skilladept = oldClass->Skilladept;
    newClass->Thac0 = oldClass->Thac0;
    newClass->Thac32 = oldClass->Thac32;
    newClass->HpMin = oldClass->HpMin;
    newClass->HpMax = oldClass->HpMax;
    newClass->Mana = oldClass->Mana;
    newClass->ExpBase = oldClass->ExpBase;
    newClass->ShoveDrag = oldClass->ShoveDrag;
    newClass->Titles = oldClass->Titles;

    // A ShoveDrag of 0 counts as not given; a value the file gave is never changed.
    if (newClass->ShoveDrag == 0) {
        for (const ShoveDragDefault& row : ShoveDragDefaults) {
            if (::strcasecmp(row.className, newClass->Name.c_str()) == 0) {
                newClass->ShoveDrag = row.shoveDrag;
                break;
            }
        }
    }

    newClass->Skills = std::move(oldClass->Skills);
    oldClass->Skills.clear();
    return newClass;
}
