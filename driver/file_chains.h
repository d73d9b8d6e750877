#pragma once

#include <string>

#include "driver/file_chain.h"

// The chain of each file type, one <kind>_chain.cpp each: load the file (no record: NotWritten),
// give up with Skipped when the file does not go on to be converted (FileWork::converts),
// convert, write; Written only when the writer wrote its file whole. Faults that give up the
// file are raised.
ChainResult ConvertAreaFile(const FileWork& file, const KindRun& run);
ChainResult ConvertClassFile(const FileWork& file, const KindRun& run);
// Skill and herb tables, read alike; the file type only names the output file. Gralm 1.02a and
// Kestrune 1.xx tables are of the old layout, Gralm 1.4 tables of the new one.
ChainResult ConvertV1SkillFile(const FileWork& file, const KindRun& run);
ChainResult ConvertV14SkillFile(const FileWork& file, const KindRun& run);
ChainResult ConvertRaceFile(const FileWork& file, const KindRun& run);
ChainResult ConvertPlayerFile(const FileWork& file, const KindRun& run);
