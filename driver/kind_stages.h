#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/name_list.h"
#include "core/output_file.h"
#include "driver/file_chain.h"

class TextReader;

// The stages of the kinds, in the shape the rows name them. A kind whose reader, converter or
// writer has the usual shape takes one of these templates; the others have a file of their own
// (area_stages.cpp, player_stages.cpp, table_stages.cpp) for what their stages need of the run.

// A loader that reads the open file into a record.
template <typename T, std::unique_ptr<T> (*load)(TextReader&, const std::string&)>
Loaded LoadRecord(const FileWork& file, const KindRun&) {
    return {Record(load(file.input, file.path)), {}};
}

// A converter that takes the record over with the run's class list.
template <typename T, std::unique_ptr<T> (*convert)(std::unique_ptr<T>, const NameList& classes)>
Record ConvertWithClasses(Record loaded, const KindRun& run) {
    return Record(convert(loaded.Take<T>(), *run.classes));
}

// A writer that takes the record over and writes it into the output folder.
template <typename T, std::optional<std::string> (*write)(const OutputFolder&, std::unique_ptr<T>)>
ChainResult WriteRecord(Record converted, const FileWork& file, const KindRun&) {
    return WriterResult(write(file.output, converted.Take<T>()));
}

namespace area_stages {
// Gralm 1.4 areas, passing over unknown sections when the run says so. An area that does not
// load says why where the file shows it, and whether passing over unknown sections would load it.
Loaded Load(const FileWork& file, const KindRun& run);
// Through the run's skill table.
Record Convert(Record loaded, const KindRun& run);
// The area and, beside it, a help file of its own #HELPS entries.
ChainResult Write(Record converted, const FileWork& file, const KindRun& run);
// The references no area of the run defines.
std::unique_ptr<CrossFileCheck> NewReferenceCheck();
}  // namespace area_stages

namespace player_stages {
// Gralm 1.02a and Kestrune 1.xx players; a file that does not begin as a player file is handed
// back unread when the run asks for that.
Loaded Load(const FileWork& file, const KindRun& run);
// With the run's race and class lists.
Record Convert(Record loaded, const KindRun& run);
}  // namespace player_stages

// Skill and herb tables, read alike: Gralm 1.02a and Kestrune 1.xx ones of the old layout,
// Gralm 1.4 ones of the new.
namespace table_stages {
Loaded LoadV1(const FileWork& file, const KindRun& run);
Loaded LoadV14(const FileWork& file, const KindRun& run);
Record ConvertV1(Record loaded, const KindRun& run);
Record ConvertV14(Record loaded, const KindRun& run);
// The file type of the run names the output file.
ChainResult Write(Record converted, const FileWork& file, const KindRun& run);
}  // namespace table_stages
