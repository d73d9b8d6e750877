#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "core/file_attributes.h"

class UnplacedFile;

// Decides whether a finished output may take its place: a run keeps its own inputs and the
// outputs it wrote earlier from being replaced.
class OutputGuard {
  public:
    virtual ~OutputGuard() = default;
    // A guard may take a finished file over and have it placed later: files converted side by
    // side are placed one at a time, in the run's order. False: the file is placed now.
    virtual bool TakeOver(UnplacedFile& file) {
        (void)file;
        return false;
    }
    // Nothing when the file may be put at path in the place of whatever is there (in a check:
    // may be judged so); otherwise the line that tells why not, logged after "Cannot open %s for
    // writing".
    virtual std::optional<std::string> Refusal(const std::string& path) = 0;
    // False when a real run may put a file where nothing is without asking Refusal: only what
    // is there can be a file the guard keeps.
    virtual bool JudgesFreePlaces() const = 0;
    // The file is now at path (in a check: would be).
    virtual void Placed(const std::string& path) = 0;
};

// The temporary file of an output, in the output's folder, until it takes the output's place.
// Where the file system allows, it has no name until then, so that nothing is left behind
// however the program ends; elsewhere it has a hidden name (kTemporaryPrefix) and is renamed
// over the target. Dropped before it is placed, it is removed. In a check there is nothing
// behind it, and placing it only judges whether it could be placed.
class UnplacedFile {
  public:
    UnplacedFile() = default;
    ~UnplacedFile() { Discard(); }
    UnplacedFile(UnplacedFile&& other) noexcept { *this = std::move(other); }
    UnplacedFile& operator=(UnplacedFile&& other) noexcept;

    // A new temporary file for the output at path, in its folder, made with the mode (less the
    // umask). False, with errno set, when none can be made there.
    bool Create(const std::string& folder, const std::string& path, mode_t mode);
    // The output at path in a check.
    void CreateDry(const std::string& path);
    // A temporary file (or a check's) is there, not yet placed or removed.
    bool IsMade() const { return m_fd >= 0 || !m_tempPath.empty() || m_dry; }
    bool IsDry() const { return m_dry; }
    // Where the bytes go until the file is finished.
    int Descriptor() const { return m_fd; }
    const std::string& Path() const { return m_path; }

    // Every byte is written: the file gets the attributes asked for (see ApplyAttributes; what
    // it could not be given is added to notKept) and is closed when it has a name. False when
    // that fails.
    bool Finish(const FileAttributes* attributes, std::vector<std::string>* notKept);
    // Puts the finished file at its path, as the guard (if any) allows. A refused place logs
    // "Cannot open %s for writing" and the guard's reason, a place the system does not let the
    // file take (a folder stands there) the same and the system's reason, any other failure
    // "Cannot write %s"; either way the temporary file is removed and the answer is false.
    bool Place(OutputGuard* guard);
    // Gives the file up: it is removed, "Cannot write %s" is logged and the answer is false. The
    // error number met writing it, when there is one, gives the system's reason to whoever lists
    // the failed files.
    bool Fail(int error = 0);
    void Discard();

    // Temporary files get a hidden name from the start, as on file systems that have no unnamed
    // files. For tests of that way.
    static void UseNamedTemporaries(bool named);
    // Unnamed temporary files are named through /proc, as where the kernel does not let a
    // process name a file by its descriptor. For tests of that way.
    static void NameThroughProc(bool throughProc);

  private:
    bool PlaceUnnamed(OutputGuard* guard, bool judged);
    bool Refuse(std::string why);
    bool CannotTakePlace(int error);
    void Placed(OutputGuard* guard);

    std::string m_folder;
    std::string m_path;
    std::string m_tempPath;  // empty for an unnamed temporary file
    int m_tempTicket = -1;   // the temporary file as a signal would find it
    int m_fd = -1;           // open until an unnamed file is placed, a named one finished
    bool m_dry = false;
    bool m_finished = false;
};

// Output files are written under a hidden name of this prefix and six more characters beside
// the target until they are whole, where they cannot be written without a name.
inline constexpr const char* kTemporaryPrefix = ".vantrel-";
