#pragma once

#include <QString>

namespace inkhaven::wordcount {

// The scratch file a Word document's text passes through, held for one count: created empty,
// locked against a count running at the same time in another copy of the program (the
// command line takes no single-copy lock), and removed when released.
class ScratchFile {
public:
    // Whether to wait for another count that holds the file, or give up at once.
    enum class Wait { Yes, No };

    ScratchFile() = default;
    ~ScratchFile() { release(); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Creates (or empties) the file at path and locks it. Answers an error text naming the
    // file, or an empty text. A symbolic link or anything but a plain file is refused, so a
    // count never writes through to another file.
    QString acquire(const QString& path, Wait wait);
    // Removes the file and lets go of it.
    void release();

    bool isHeld() const { return handle_ >= 0; }
    int handle() const { return handle_; }
    QString path() const { return path_; }

private:
    int handle_ = -1;
    QString path_;
};

} // namespace inkhaven::wordcount
