// The drive, folder and file lists.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

// The drive list: "/" and the user's home folder, plus the mounted media under /media, /run/media
// and /mnt, then the disc drives given. Setting Drive picks the entry that holds the path given.
class DriveListBox : public Control {
public:
    explicit DriveListBox(Form& owner) : DriveListBox(owner, nullptr) {}
    DriveListBox(Form& owner, Container& container) : DriveListBox(owner, &container) {}
    DriveListBox(Form& owner, Container* container);

    std::string Drive();
    bool Drive(const std::string& pathOrDrive);   // false (nothing changes) when no entry holds it
    std::string List(int index);
    int ListCount();
    int ListIndex();
    void ListIndex(int index);
    void Refresh() override;                      // reads the mounted media again
    // Drives the system shows no folder for (optical drives: an audio disc is not mounted), listed
    // after the mounted media until the form unloads; the list replaces the one given before.
    void DiscDrives(const std::vector<std::string>& drives);

    std::function<void()> Change;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void DefaultState(Common& c) override;

private:
    std::vector<std::string> discDrives_;
};

// The folder list: the folder's ancestors down to it, then its sub-folders. List(i) for i from 0
// to ListCount-1 is a sub-folder (full path), List(-1) the folder itself, List(-2) its parent...
class DirListBox : public Control {
public:
    explicit DirListBox(Form& owner) : DirListBox(owner, nullptr) {}
    DirListBox(Form& owner, Container& container) : DirListBox(owner, &container) {}
    DirListBox(Form& owner, Container* container);

    std::string Path();
    bool Path(const std::string& folder);   // false (nothing changes) when it is not a folder
    // Shows a disc drive (DriveListBox::DiscDrives) as a folder without sub-folders.
    void DiscDrive(const std::string& drive);
    std::string List(int index);
    int ListCount();
    int ListIndex();                        // -1: the folder itself
    void ListIndex(int index);
    void Refresh() override;

    std::function<void()> Change;           // the folder changed

    QWidget* MouseWidget() override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void DefaultState(Common& c) override;

private:
    void Fill();
    std::string path_;
    bool disc_ = false;
    std::vector<std::string> ancestors_, subfolders_;
};

// The file list: the regular files of a folder matching Pattern ("*.prj", several joined by ';'),
// compared without regard to case, hidden files left out, sorted by name.
class FileListBox : public Control {
public:
    explicit FileListBox(Form& owner) : FileListBox(owner, nullptr) {}
    FileListBox(Form& owner, Container& container) : FileListBox(owner, &container) {}
    FileListBox(Form& owner, Container* container);

    std::string Path();
    bool Path(const std::string& folder);
    // Shows `entries` as the files of a disc drive (DriveListBox::DiscDrives), which the system
    // lists none for: an audio disc's tracks.
    void DiscDrive(const std::string& drive, std::vector<std::string> entries);
    std::string Pattern();
    void Pattern(const std::string& pattern);
    // Only the files the user may run, among those the pattern matches; a fresh load lists all.
    int16_t ExecutableOnly();
    void ExecutableOnly(bool on);
    std::string FileName();                 // the selected file's name, "" when none
    std::string List(int index);
    int ListCount();
    int ListIndex();
    void ListIndex(int index);
    void Refresh() override;

    std::function<void()> PathChange, PatternChange;

    QWidget* MouseWidget() override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void DefaultState(Common& c) override;

private:
    void Fill();
    std::string path_, pattern_ = "*.*";
    bool executableOnly_ = false;
    bool disc_ = false;
    std::vector<std::string> discEntries_;
};

} // namespace rt
