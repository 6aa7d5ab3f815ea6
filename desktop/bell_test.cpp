// The bell: which platforms play the theme's sound, and a run with no sound server to play it.
#include "desktop/bell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace irodorin {
namespace {

TEST(BellKind, OnlyWaylandPlaysTheThemeSound) {
    struct Row {
        const char16_t* platform;
        BellKind kind;
    };
    const Row rows[] = {
        {u"xcb", BellKind::Platform},
        {u"offscreen", BellKind::Platform},
        {u"wayland", BellKind::ThemeSound},
        {u"wayland-egl", BellKind::ThemeSound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.platform).toStdString());
        EXPECT_EQ(bellKindFor(row.platform), row.kind);
    }
}

// Sends standard error, from every thread, to a file while it lives.
class StderrToFile {
public:
    explicit StderrToFile(const QString& path) : m_saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
        dup2(fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~StderrToFile() {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    const int m_saved;
};

TEST(Bell, WithoutSoundServerOneLineThenSilence) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A socket that nothing listens on, through the sound server's own driver, so that no other
    // driver plays the sound instead.
    qputenv("CANBERRA_DRIVER", "pulse");
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(dir.filePath(QStringLiteral("none"))));
    const QString output = dir.filePath(QStringLiteral("stderr"));
    {
        const StderrToFile redirect(output);
        // Destroying the bell waits for every ring made.
        Bell bell(BellKind::ThemeSound);
        for (int i = 0; i < 5; ++i) bell.ring();
    }
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2) << "expected one line, found:\n" << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("irodorin: cannot play the desktop's bell sound"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].isEmpty());
}

}  // namespace
}  // namespace irodorin
