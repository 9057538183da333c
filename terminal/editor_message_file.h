#pragma once
// The message file an outside editor writes for the terminal ("tmpmsg.txt"):
// made afresh in a private folder per launch, so two tabs never share it and
// no other user can plant a link in its place; read back as whole lines.
#include <string>
#include <string_view>
#include <vector>

class CEditorMessageFile {
public:
    static constexpr char kFileName[] = "tmpmsg.txt";

    // A new folder (mode 0700) under $XDG_RUNTIME_DIR, else the temporary
    // folder, holding an empty "tmpmsg.txt" (0600, never through a link).
    // Empty (with *error) when it cannot be made.
    static std::string Create(std::string* error = nullptr);
    // The file's text as sends: each line followed by CR LF once. False when
    // it cannot be read.
    static bool ReadSends(const std::string& path, std::vector<std::string>* sends);
    // Removes the file and its private folder.
    static void Remove(const std::string& path);

    // Whole lines, however long, each ending in CR LF; a line's own CR LF or
    // LF is replaced, not doubled. UTF-8 text (an editor that saves it) is
    // converted to CP950 first.
    static std::vector<std::string> LinesToSend(std::string_view text);
    // Valid UTF-8 with at least one byte above 0x7F.
    static bool IsNonAsciiUtf8(std::string_view text);
};
