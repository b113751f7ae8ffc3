#pragma once

#include <QByteArray>
#include <QString>

namespace inkhaven::store {

// A file that takes its target's place whole or not at all. It is written beside the target
// under a unique temporary name, flushed to the disk and only then renamed over the target, so
// a crash, a full disk or a failed write never leaves half a file, and the file that was there
// stays as it was until the new one is complete. A target that is a symbolic link is written
// through: the file the link leads to is replaced and the link stays.
//
// Every operation answers an empty text on success, otherwise what went wrong, naming the file.
class SafeFileWriter {
public:
    // Whether an existing target may be replaced. Keep refuses at open() and, should the target
    // appear meanwhile, at commit(), without touching it.
    enum class Existing { Replace, Keep };

    explicit SafeFileWriter(const QString& target, Existing existing = Existing::Replace);
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    // Removes the temporary file unless it was committed.
    ~SafeFileWriter();

    // Creates the empty temporary file beside the target.
    QString open();
    // The file as it will be named (a linked target resolved), and the temporary file, which
    // others may also write by name (a database engine, say) before commit().
    const QString& targetPath() const { return target_; }
    const QString& temporaryPath() const { return temporary_; }
    int handle() const { return handle_; }

    // Appends size bytes; a write that the disk takes only in part is an error, never success.
    QString write(const char* data, qsizetype size);
    QString write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Appends the whole content of the file at source. One that cannot be opened gives
    // cannotOpenFileText() and the system's reason on a second line.
    QString copyFrom(const QString& source);
    // Flushes the temporary file to the disk and puts it in the target's place. With
    // keepPreviousAs, the file being replaced stays under that new name (which must be free):
    // linked there just before the rename, so it costs no copy where the file system has hard
    // links, copied where it has not. It must not be written to meanwhile.
    QString commit(const QString& keepPreviousAs = QString());
    // Removes the temporary file; the target stays as it was.
    void discard();

private:
    QString fail(const QString& error);
    QString keepPrevious(const QString& path) const;

    QString target_;
    QString temporary_;
    Existing existing_;
    int handle_ = -1;
    bool committed_ = false;
    bool targetExisted_ = false;
    unsigned targetMode_ = 0;
};

// Copies source over destination through a SafeFileWriter. When destination names an existing
// folder, the source's file name is added to it. A source that cannot be opened gives
// "Cannot open file " and its path, a destination that cannot be created "Cannot create file "
// and its path, each followed on a second line by the system's reason; a failed read or write
// names the file and the reason. writtenTo, when given, receives the path that was written.
QString copyFile(const QString& source, const QString& destination,
                 SafeFileWriter::Existing existing = SafeFileWriter::Existing::Replace, QString* writtenTo = nullptr);

// Writes data as the whole new content of path (through a SafeFileWriter).
QString writeFile(const QString& path, const QByteArray& data,
                  SafeFileWriter::Existing existing = SafeFileWriter::Existing::Replace);

// The full path that a copy to destination writes: destination made absolute, with the file
// name fileName added when it names an existing folder.
QString copyDestination(const QString& destination, const QString& fileName);

// Whether two paths name the same existing file, however they are spelt (relative, through
// links, a hard link). False when either does not exist.
bool isSameFile(const QString& a, const QString& b);

// The message texts of a failed copy, exactly as the author reads them.
QString cannotOpenFileText(const QString& path);
QString cannotCreateFileText(const QString& path);

} // namespace inkhaven::store
