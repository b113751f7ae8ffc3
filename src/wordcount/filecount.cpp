/*
 * Counts the words of a file linked to a record, choosing the method by the file's extension.
 * Plain text is read in 1 MiB pieces straight into a WordCounter. A Word document is first reduced
 * to its kept bytes in a scratch file in the program's folder; that file is then read back from
 * its start and counted the same way. Each file is opened through a Source without blocking. Every
 * outcome, including errors naming the file, comes back as a CountResult, and a progress callback
 * that answers false cancels the count.
 */
#include "wordcount/filecount.h"

#include "wordcount/wordcounter.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkhaven::wordcount {
namespace {

// A Word document's text starts five 512-byte blocks in.
constexpr qint64 documentTextStart = 2560;
// Files are read in pieces of this size, whatever their length.
constexpr qsizetype pieceSize = qsizetype(1) << 20;

// Each error text names the file and adds the reason, usually the system's text for errno.
QString openError(const QString& path, const QString& why) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, why);
}
QString readError(const QString& path, const QString& why) {
    return QStringLiteral("Cannot read file \"%1\". %2").arg(path, why);
}
QString writeError(const QString& path, const QString& why) {
    return QStringLiteral("Cannot write file \"%1\". %2").arg(path, why);
}

// Bundles a status with a count and an error text; failed fills in only the error.
CountResult result(CountResult::Status status, qint64 words = 0, const QString& error = QString()) {
    CountResult r;
    r.status = status;
    r.words = words;
    r.error = error;
    return r;
}
CountResult failed(const QString& error) { return result(CountResult::Status::Failed, 0, error); }

// A document opened for reading.
class Source {
public:
    Source() = default;
    // Closes the descriptor only if open got one. Copying is deleted, so the descriptor is closed
    // exactly once.
    ~Source() {
        if (handle_ >= 0)
            ::close(handle_);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Answers an error text naming the file, or an empty text.
    QString open(const QString& path) {
        // Not blocking, so that a named pipe given as a document cannot hang the count.
        handle_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (handle_ < 0)
            return openError(path, qt_error_string(errno));
        struct stat info;
        if (::fstat(handle_, &info) != 0)
            return openError(path, qt_error_string(errno));
        // Folders, and other files that are not plain such as pipes or devices, are refused after
        // opening, going by what fstat reports.
        if (S_ISDIR(info.st_mode))
            return openError(path, QStringLiteral("It is a folder."));
        if (!S_ISREG(info.st_mode))
            return openError(path, QStringLiteral("It is not a plain file."));
        // The size read here is the total that progress is measured against.
        size_ = info.st_size;
        return QString();
    }
    int handle() const { return handle_; }
    qint64 size() const { return size_; }

private:
    int handle_ = -1;
    qint64 size_ = 0;
};

// Answers the number of bytes read, 0 at the end, -1 on an error (with errno set).
qsizetype readPiece(int handle, char* buffer, qsizetype size) {
    for (;;) {
        const ssize_t n = ::read(handle, buffer, static_cast<size_t>(size));
        // A read cut short by a signal is tried again; any other error returns -1 with errno kept.
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool writeAll(int handle, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(handle, data, static_cast<size_t>(size));
        // write may take only part of the data, so writing continues until nothing is left; an
        // interrupted write is retried.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

CountResult countOpenFile(int handle, const QString& path, qint64 total, const Progress& progress, char* buffer) {
    WordCounter counter;
    qint64 done = 0;
    for (;;) {
        const qsizetype n = readPiece(handle, buffer, pieceSize);
        if (n < 0)
            return failed(readError(path, qt_error_string(errno)));
        if (n == 0)
            break;
        done += n;
        // When feed answers false, reading stops and the count so far is returned as Counted.
        if (!counter.feed(buffer, n))
            break;
        // done counts the bytes read so far against total; a progress callback that answers false
        // cancels the count.
        if (progress && !progress(done, total))
            return result(CountResult::Status::Cancelled);
    }
    return result(CountResult::Status::Counted, counter.count());
}

constexpr std::array<bool, 256> keptBytes() {
    std::array<bool, 256> kept{};
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890,.\r\n ";
    for (const char c : letters)
        kept[static_cast<unsigned char>(c)] = true;
    // The loop also walked the array's terminating NUL, so byte 0 is cleared again.
    kept[0] = false; // the string's own terminator
    return kept;
}

// Writes the text of a Word document to the scratch file: the bytes from byte 2560 up to the
// first NUL, kept to letters, digits, comma, full stop, CR, LF and space. On success, words
// holds the number of bytes written.
CountResult fileget(const Source& document, const QString& path, ScratchFile& scratch, const Progress& progress,
                    char* in, char* out) {
    // Built once, at compile time.
    static constexpr std::array<bool, 256> kept = keptBytes();
    // A document shorter than 2560 bytes gives a total of 0 rather than a negative one.
    const qint64 total = std::max<qint64>(0, document.size() - documentTextStart);
    if (::lseek(document.handle(), documentTextStart, SEEK_SET) < 0)
        return failed(readError(path, qt_error_string(errno)));
    qint64 done = 0;
    qint64 written = 0;
    for (;;) {
        const qsizetype n = readPiece(document.handle(), in, pieceSize);
        if (n < 0)
            return failed(readError(path, qt_error_string(errno)));
        if (n == 0)
            break;
        // The text ends at the first NUL, in whichever piece it falls.
        const auto* nul = static_cast<const char*>(std::memchr(in, 0, static_cast<size_t>(n)));
        const qsizetype upTo = nul ? nul - in : n;
        qsizetype length = 0;
        // Each byte is stored, but the length advances only for kept bytes, so the next byte
        // overwrites a dropped one: the input a, then a byte that is not kept, then b, leaves ab
        // with length 2.
        for (qsizetype i = 0; i < upTo; ++i) {
            out[length] = in[i];
            length += kept[static_cast<unsigned char>(in[i])];
        }
        if (!writeAll(scratch.handle(), out, length))
            return failed(writeError(scratch.path(), qt_error_string(errno)));
        written += length;
        // Past the NUL nothing more is read, and this last piece is not reported to progress.
        if (nul)
            break;
        done += n;
        if (progress && !progress(done, total))
            return result(CountResult::Status::Cancelled);
    }
    return result(CountResult::Status::Counted, written);
}

CountResult countDocument(const QString& path, const QString& programFolder, ScratchFile::Wait wait,
                          const Progress& progress) {
    // The document is opened first, so that a missing one leaves no scratch file behind.
    Source document;
    if (const QString error = document.open(path); !error.isEmpty())
        return failed(error);
    ScratchFile scratch;
    // The scratch file lives in the program's folder; wait is passed on to acquire.
    if (const QString error = scratch.acquire(QDir(programFolder).filePath(scratchFileName()), wait); !error.isEmpty())
        return failed(error);
    // in is shared: it holds document pieces during extraction and scratch pieces during counting.
    const auto in = std::make_unique<char[]>(pieceSize);
    const auto out = std::make_unique<char[]>(pieceSize);

    // Extracting and counting take about half the time each.
    const qint64 half = std::max<qint64>(0, document.size() - documentTextStart);
    // Without a progress callback both stay empty and neither stage reports.
    Progress extracting;
    Progress counting;
    if (progress) {
        // Both stages report on one scale of twice the document's text length. For a 12560-byte
        // document, half is 10000: extraction reports its bytes against 20000, and counting 4000
        // of 8000 scratch bytes reports 10000 plus 5000, that is 15000 of 20000.
        extracting = [&](qint64 done, qint64) { return progress(done, 2 * half); };
        counting = [&](qint64 done, qint64 total) {
            // An empty scratch file counts as fully done.
            const double share = total > 0 ? double(done) / double(total) : 1.0;
            return progress(half + qint64(share * double(half)), 2 * half);
        };
    }
    // On success words holds the number of bytes written, which is used below as the counting
    // total.
    const CountResult extracted = fileget(document, path, scratch, extracting, in.get(), out.get());
    if (extracted.status != CountResult::Status::Counted)
        return extracted;
    // The scratch file has just been written, so it is read back from its start.
    if (::lseek(scratch.handle(), 0, SEEK_SET) < 0)
        return failed(readError(scratch.path(), qt_error_string(errno)));
    return countOpenFile(scratch.handle(), scratch.path(), extracted.words, counting, in.get());
}

} // namespace

QString extensionOf(const QString& path) {
    // Only the last part of the path is searched, so a dot in a folder name is never taken: /a.b/c
    // has no extension, and /a/b.tar.doc gives .doc.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

CountResult countwordtxt(const QString& path, const Progress& progress) {
    Source text;
    if (const QString error = text.open(path); !error.isEmpty())
        return failed(error);
    const auto buffer = std::make_unique<char[]>(pieceSize);
    return countOpenFile(text.handle(), path, text.size(), progress, buffer.get());
}

CountResult countLinkedFile(const QString& path, const QString& programFolder, ScratchFile::Wait wait,
                            const Progress& progress) {
    // An empty path means there is no linked file.
    if (path.isEmpty())
        return result(CountResult::Status::NoLink);
    const QString extension = extensionOf(path);
    // Extensions are matched exactly, dot included, so .DOC or .TXT falls through to
    // UnknownFormat.
    if (extension == QLatin1String(".doc"))
        return countDocument(path, programFolder, wait, progress);
    if (extension == QLatin1String(".rtf"))
        return result(CountResult::Status::RtfNotSupported);
    if (extension == QLatin1String(".txt"))
        return countwordtxt(path, progress);
    return result(CountResult::Status::UnknownFormat);
}

} // namespace inkhaven::wordcount
