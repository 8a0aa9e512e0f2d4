// Shared file, text and program helpers: locked opening with a user-confirmed
// retry, positioned reads and writes, line-end conversion, the signature CRC.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// The line break inserted by AX_WrapText.
extern const wxString AX_LineBreak;

// How other openers are kept out while a file is open.
enum class AX_ShareMode
{
    DenyWrite, // others may read (a shared lock)
    DenyAll    // others may neither read nor write (an exclusive lock)
};

// Opens path with the POSIX open flags given (O_RDONLY or O_RDWR, with O_CREAT
// if wanted; the descriptor is always close-on-exec) and takes the sharing lock.
// The descriptor is of the file that path names once locked (a lock file
// removed or made anew meanwhile is opened again). When another opener holds
// the lock, asks the user (through AX_GetPrompt) whether to try again,
// naming the file by label; at most 10 attempts and 9 questions. A failure
// that waiting cannot mend (no such file or folder, no permission) fails at
// once, without a question. Returns the descriptor, or -1 with errno telling
// why (EWOULDBLOCK when the lock stayed refused).
int AX_OpenLockedFile(const wxString& path, int openFlags, AX_ShareMode mode, const wxString& label);
// Whether path could be locked exclusively now, its lock held by no open file
// description; true for a file that does not exist or cannot be opened.
bool AX_IsFileLockFree(const wxString& path);
// Closes a descriptor from AX_OpenLockedFile (which drops its lock).
void AX_CloseLockedFile(int handle);
// Closes any descriptor; -1 is ignored.
void AX_CloseFile(int handle);
// The pause between attempts of AX_OpenLockedFile (one second); tests shorten it.
void AX_SetLockRetryDelay(std::chrono::milliseconds delay);

// Reads length bytes at offset from the start of the file. Returns the count
// read (short at the end of the file), or -1 on failure.
long AX_ReadAt(int handle, void* buffer, size_t length, int64_t offset);
// Writes length bytes at offset. Returns the count written, or -1 on failure.
long AX_WriteAt(int handle, const void* buffer, size_t length, int64_t offset);

// The system's reason for a failed file operation with error number error,
// for the user; a lock that another program holds is named so.
wxString AX_FileErrorText(int error);
// text, then the path and the reason each on a line of their own (the reason
// left out when empty): what a box tells of a failed open or save.
wxString AX_FileFailureMessage(const wxString& text, const wxString& path, const wxString& reason);

// Reads the whole file into bytes. False (bytes unchanged) when the file
// cannot be opened or read, also for a path that opens but is no file (a folder).
bool AX_ReadFileBytes(const wxString& path, std::string& bytes);

// The text of bytes from a file: UTF-8 when they are valid UTF-8 of code
// points up to U+10FFFF, else Latin-1, so that nothing read is lost and no
// text holds a code point that cannot be written back.
wxString AX_TextFromFileBytes(const char* bytes, size_t size);

// Every CR LF becomes LF; a CR that ends the text becomes LF.
wxString AX_ConvertCrLfToLf(const wxString& text);
std::string AX_ConvertCrLfToLf(const std::string& text);
// Every LF becomes CR LF; a lone CR is kept.
wxString AX_ConvertLfToCrLf(const wxString& text);
std::string AX_ConvertLfToCrLf(const std::string& text);

// Splits a text longer than limit characters once into two lines, at the blank
// nearest its middle (the blank opens the second line); without a blank the
// line break is appended. A text not longer than limit is left alone.
void AX_WrapText(wxString& text, size_t limit);

// The operation-signature CRC: CRC-16/CCITT table, but each byte is xored in
// after the table step (so "abc" gives 7908, not the XMODEM value).
uint16_t AX_UpdateCrc16(const void* data, size_t length, uint16_t start);
bool AX_CheckCrc16(const void* data, size_t length, uint16_t expected);

// Removes one trailing path separator ('/' or '\\'), if any.
void AX_StripTrailingBackslash(wxString& path);
// An empty extension takes the default; one without a leading '.' gets one.
void AX_NormalizeExtension(wxString& extension, const wxString& defaultExtension);

// Starts program (its path used as it stands, no shell) with one argument,
// without waiting. False only when it could not be started.
bool AX_SpawnProgram(const wxString& program, const wxString& argument);
