#pragma once

#include <string>

#include "driver/file_chain.h"

// The chain of each file type, one <kind>_chain.cpp each: load the file (no record: NotWritten),
// give up with Skipped when the output version is not Kestrune 2.xx, convert, write; Written
// only when the writer wrote its file whole. Faults that give up the file are raised.
ChainResult ConvertAreaFile(const FileWork& file, const RunContext& context);
ChainResult ConvertClassFile(const FileWork& file, const RunContext& context);
// Skill and herb tables, read alike; the file type only names the output file.
ChainResult ConvertSkillFile(const FileWork& file, const RunContext& context);
ChainResult ConvertRaceFile(const FileWork& file, const RunContext& context);
ChainResult ConvertPlayerFile(const FileWork& file, const RunContext& context);
