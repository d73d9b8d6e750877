#pragma once

#include <string>

// Paths as text, "/" between their parts: nothing here looks at the file system.

// "a//b/" and "a/b" name the same folder; only the root keeps its "/".
std::string WithoutTrailingSlashes(std::string path);

// The name in the folder: "a/b" and "c" give "a/b/c", and so do "a/b/" and "c".
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder part of a file's path, the text before its last "/" ("." for a bare name, "" for
// a name right below the root), and the name after it: what an output file is opened with when
// its whole path is given.
std::string FolderPart(const std::string& path);
std::string NamePart(const std::string& path);

// Whether the path names something below the folder, both spelled alike (normalised, say): "a/b"
// lies inside "a", "a" and "ab" do not.
bool LiesInside(const std::string& path, const std::string& folder);

// The path with its folder `from` replaced by `to`, when it is that folder or lies inside it
// (spelled alike); otherwise the path as it is. An empty `to` changes nothing.
std::string Rerooted(const std::string& path, const std::string& from, const std::string& to);
