/*
 * Checks TRPSXMLStream, which writes escaped XML to disk and gives the file its name at the very
 * end. The calls follow one path: construct with a path, write elements, Finish, then Publish.
 * Until Publish succeeds nothing may carry the final name, and an object destroyed before that
 * must leave the folder empty. Errors of the disk or folder arrive as EMVFileError with the path
 * in the message.
 */
#include "TRPSXMLStream.h"
#include "EMVException.h"
#include "TSmallDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

// A file that cannot be opened reads as empty, so a missing file fails against any expected text
// that is not empty.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TRPSXMLStream, EscapesTheFiveCharactersAndNothingElse)
{
    struct TCase {
        QString value;
        QByteArray expected;
    };
    // Expected bytes use hex escapes to state the UTF-8 explicitly. A hex escape takes in any hex
    // digits that follow it, so a letter from a to f right after one needs a split literal.
    const TCase cases[] = {
        { QString(), QByteArray() },
        { QStringLiteral("Clínica & Filhos"), QByteArray("Cl\xC3\xADnica &amp; Filhos") },
        { QStringLiteral("'"), QByteArray("&apos;") },
        { QStringLiteral("\""), QByteArray("&quot;") },
        { QStringLiteral(">"), QByteArray("&gt;") },
        { QStringLiteral("<"), QByteArray("&lt;") },
        // An "&" already escaped is escaped again: values are taken as they stand.
        { QStringLiteral("&amp;"), QByteArray("&amp;amp;") },
        { QStringLiteral("<a href='x'>\"&\"</a>"),
            QByteArray("&lt;a href=&apos;x&apos;&gt;&quot;&amp;&quot;&lt;/a&gt;") },
        // Blanks, tabs and other characters are kept, untrimmed.
        { QStringLiteral("  São João\t; % # = ?  "),
            QByteArray("  S\xC3\xA3o Jo\xC3\xA3o\t; % # = ?  ") },
        { QStringLiteral("ÇÃÉ€"), QByteArray("\xC3\x87\xC3\x83\xC3\x89\xE2\x82\xAC") },
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TRPSXMLStream::Escape(c.value), c.expected) << c.value.toStdString();
}

TEST(TRPSXMLStream, WritesExactBytesWithoutBomOrLineBreaks)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.xml"));
    {
        TRPSXMLStream xml(path);
        xml.Declaration();
        xml.OpenTag("raiz");
        xml.ValueElement("vazio", QString());
        xml.ValueElement("texto", QStringLiteral("Ação & <cia>"));
        xml.CloseTag("raiz");
        xml.Finish();
        ASSERT_TRUE(xml.Publish());
    }
    EXPECT_EQ(ReadAll(path),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><raiz><vazio></vazio>"
                   "<texto>A\xC3\xA7\xC3\xA3o &amp; &lt;cia&gt;</texto></raiz>"));
}

TEST(TRPSXMLStream, ContentLargerThanTheBufferIsWrittenWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grande.xml"));
    QByteArray expected;
    {
        TRPSXMLStream xml(path);
        xml.OpenTag("r");
        expected += "<r>";
        // Builds the expected text by hand beside the stream. Each element takes 22 bytes plus the
        // digits of i, 528897 bytes in total with the root tags.
        for (int i = 0; i < 20000; ++i) {
            const QString value = QStringLiteral("valor %1 & ç").arg(i);
            xml.ValueElement("v", value);
            expected += "<v>valor " + QByteArray::number(i) + " &amp; \xC3\xA7</v>";
        }
        xml.CloseTag("r");
        expected += "</r>";
        xml.Finish();
        ASSERT_TRUE(xml.Publish());
    }
    // Guards the premise of the test: if BufferSize grows too far, this fails instead of letting
    // the test pass without refilling the buffer.
    ASSERT_GT(expected.size(), 4 * TRPSXMLStream::BufferSize);
    EXPECT_EQ(ReadAll(path), expected);
}

TEST(TRPSXMLStream, NothingCarriesTheNameBeforeItIsPublished)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.RPI"));
    {
        TRPSXMLStream xml(path);
        // The value alone is as long as the buffer and the tags come on top, so the content cannot
        // fit in it.
        xml.ValueElement("a", QString(TRPSXMLStream::BufferSize, QLatin1Char('x')));
        EXPECT_FALSE(QFile::exists(path));
        xml.Finish();
        EXPECT_FALSE(QFile::exists(path));
    }
    // Never published: the object leaves nothing behind.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(TRPSXMLStream, AnExistingFileIsNeverReplaced)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("velho.xml"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    {
        TRPSXMLStream xml(path);
        xml.ValueElement("a", QStringLiteral("1"));
        xml.Finish();
        // A taken name makes Publish return false rather than throw, and the finished content
        // stays available for a second try under another name.
        EXPECT_FALSE(xml.Publish());
        EXPECT_FALSE(xml.Published());
        const QString other = folder.filePath(QStringLiteral("novo.xml"));
        EXPECT_TRUE(xml.Publish(other));
        EXPECT_EQ(ReadAll(other), QByteArray("<a>1</a>"));
    }
    EXPECT_EQ(ReadAll(path), QByteArray(5000, 'x'));
    // Hidden files are counted too, so a leftover working file would make three.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(TRPSXMLStream, FileThatCannotBeCreatedRaisesAFileError)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nao-existe/a.RPI"));
    try {
        TRPSXMLStream xml(path);
        FAIL() << "no error";
    } catch (const EMVFileError &e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
}

TEST(TRPSXMLStream, FullDiskRaisesTheDiskFullMessageAndLeavesNothing)
{
    // The loop below would write 40000 elements of 17 bytes, 680000 in all, against 262144 here.
    // The error may come from an element or from Finish, so both are inside the try.
    TSmallDisk disk(256 * 1024);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    const QString path = disk.FilePath(QStringLiteral("a.RPE"));
    try {
        TRPSXMLStream xml(path);
        for (int i = 0; i < 40000; ++i)
            xml.ValueElement("v", QStringLiteral("0123456789"));
        xml.Finish();
        FAIL() << "a file larger than the disk was written";
    } catch (const EMVFileError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("O disco está cheio"))) << e.what();
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    EXPECT_TRUE(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
