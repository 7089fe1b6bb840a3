#include "ParadoxTable.h"

#include "CoreError.h"
#include "DosCodePages.h"
#include "FileErrors.h"
#include "Windows1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <cstring>
#include <optional>

namespace ParadoxTable {

namespace {

// Far beyond a table at the model's capacity (the history of 10000 records takes under 2 MB).
constexpr qint64 MaxTableBytes = 64 * 1024 * 1024;

// A Paradox date counts days from 01/01/0001; the serial day number of that day is this plus 1.
constexpr long SerialDayOfDayZero = 1721425;

// The field types as the file declares them.
enum : uchar {
    TypeAlpha = 0x01,
    TypeDate = 0x02,
    TypeShort = 0x03,
    TypeLong = 0x04,
    TypeCurrency = 0x05,
    TypeNumber = 0x06,
    TypeLogical = 0x09,
    TypeMemo = 0x0C,
    TypeBlob = 0x0D,
    TypeFormattedMemo = 0x0E,
    TypeOle = 0x0F,
    TypeGraphic = 0x10,
    TypeTime = 0x14,
    TypeTimestamp = 0x15,
    TypeAutoIncrement = 0x16,
    TypeBcd = 0x17,
    TypeBytes = 0x18,
};

// Where the header keeps what the reading needs (little-endian numbers).
namespace At {
constexpr int RecordSize = 0x00;
constexpr int HeaderSize = 0x02;
constexpr int FileType = 0x04;
constexpr int BlockSizeInKb = 0x05;
constexpr int RecordCount = 0x06;
constexpr int FileBlocks = 0x0C;
constexpr int FirstBlock = 0x0E;
constexpr int FieldCount = 0x21;
constexpr int Encryption = 0x25;
constexpr int FileVersion = 0x39;
constexpr int FixedPartEnd = 0x58;
// Tables of Paradox 4 and later carry a second part, up to 0x78, with the code page.
constexpr int SecondEncryption = 0x5C;
constexpr int CodePage = 0x6A;
constexpr int SecondPartEnd = 0x78;
}

// A data file with its primary index (0) or without one (2); the other types are index files.
constexpr uchar IndexedData = 0;
constexpr uchar PlainData = 2;
// The first encryption word holds this when the real one is in the second part.
constexpr quint32 EncryptionInSecondPart = 0xFF00FF00;

quint16 word(const uchar* at)
{
    return quint16(at[0] | (at[1] << 8));
}

quint32 longWord(const uchar* at)
{
    return quint32(at[0]) | (quint32(at[1]) << 8) | (quint32(at[2]) << 16) | (quint32(at[3]) << 24);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

CoreError damaged(const QString& path, const QString& why)
{
    return CoreError(QStringLiteral("A tabela %1 está danificada: %2.").arg(native(path), why));
}

CoreError notATable(const QString& path)
{
    return CoreError(QStringLiteral("A tabela %1 está danificada ou não é uma tabela Paradox.").arg(native(path)));
}

FieldType typeOf(uchar type)
{
    switch (type) {
    case TypeAlpha:
        return FieldType::Alpha;
    case TypeDate:
        return FieldType::Date;
    case TypeShort:
        return FieldType::Short;
    case TypeLong:
    case TypeAutoIncrement:
        return FieldType::Long;
    case TypeNumber:
    case TypeCurrency:
        return FieldType::Number;
    default:
        return FieldType::Other;
    }
}

QString typeName(uchar type)
{
    switch (type) {
    case TypeAlpha:
        return QStringLiteral("alfanumérico");
    case TypeDate:
        return QStringLiteral("data");
    case TypeShort:
        return QStringLiteral("inteiro curto");
    case TypeLong:
        return QStringLiteral("inteiro longo");
    case TypeAutoIncrement:
        return QStringLiteral("autoincremento");
    case TypeNumber:
        return QStringLiteral("número");
    case TypeCurrency:
        return QStringLiteral("moeda");
    case TypeLogical:
        return QStringLiteral("lógico");
    case TypeMemo:
    case TypeFormattedMemo:
        return QStringLiteral("memorando");
    case TypeBlob:
    case TypeOle:
    case TypeBytes:
        return QStringLiteral("binário");
    case TypeGraphic:
        return QStringLiteral("imagem");
    case TypeTime:
        return QStringLiteral("hora");
    case TypeTimestamp:
        return QStringLiteral("data e hora");
    case TypeBcd:
        return QStringLiteral("decimal BCD");
    default:
        return QStringLiteral("desconhecido (%1)").arg(int(type));
    }
}

// The texts of the file's code page: Windows-1252 (the keepers' Windows, and the page of a table
// that declares none), a DOS page the program decodes itself, or another one Qt knows here.
class TextDecoder {
public:
    TextDecoder(int codePage, const QString& path) : m_codePage(codePage == 0 ? 1252 : codePage)
    {
        if (m_codePage == 1252 || DosCodePages::knows(m_codePage))
            return;
        m_qt.emplace((QByteArrayLiteral("IBM") + QByteArray::number(m_codePage)).constData());
        if (!m_qt->isValid())
            throw CoreError(QStringLiteral("A tabela %1 declara a página de código %2, que o Sistema não conhece.")
                                .arg(native(path))
                                .arg(codePage));
    }

    QString operator()(QByteArrayView bytes)
    {
        if (m_codePage == 1252)
            return Windows1252::decode(bytes);
        if (!m_qt)
            return *DosCodePages::decode(m_codePage, bytes);
        return (*m_qt)(bytes);
    }

private:
    int m_codePage;
    std::optional<QStringDecoder> m_qt;
};

struct FieldLayout {
    uchar type = 0;
    int length = 0;
};

// The header, read with every offset checked against the header's own size.
struct Header {
    int recordSize = 0;
    int headerSize = 0;
    qint64 blockSize = 0;
    qint64 recordCount = 0;
    quint32 fileBlocks = 0;
    quint32 firstBlock = 0;
    int codePage = 0;
    QList<FieldLayout> layout;
    QStringList names;
};

Header readHeader(const QByteArray& bytes, const QString& path)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() < At::FixedPartEnd)
        throw notATable(path);
    Header head;
    head.recordSize = word(data + At::RecordSize);
    head.headerSize = word(data + At::HeaderSize);
    const uchar fileType = data[At::FileType];
    const int blockKb = data[At::BlockSizeInKb];
    const int version = data[At::FileVersion];
    const int fieldCount = qint16(word(data + At::FieldCount));
    if ((fileType != IndexedData && fileType != PlainData) || blockKb < 1 || blockKb > 32 || version < 3
        || version > 15 || head.recordSize == 0 || head.headerSize < At::FixedPartEnd || fieldCount <= 0)
        throw notATable(path);
    head.blockSize = qint64(blockKb) * 1024;
    head.recordCount = longWord(data + At::RecordCount);
    head.fileBlocks = word(data + At::FileBlocks);
    head.firstBlock = word(data + At::FirstBlock);

    // Paradox 4 and later (file versions 5 on) carry the second part with the code page.
    const bool secondPart = version >= 5;
    int at = secondPart ? At::SecondPartEnd : At::FixedPartEnd;
    if (head.headerSize > bytes.size() || at > head.headerSize)
        throw notATable(path);
    quint32 encryption = longWord(data + At::Encryption);
    if (secondPart) {
        if (encryption == EncryptionInSecondPart)
            encryption = longWord(data + At::SecondEncryption);
        head.codePage = word(data + At::CodePage);
    }
    if (encryption != 0)
        throw CoreError(QStringLiteral("A tabela %1 é protegida por senha; retire a senha no Paradox e tente de novo.")
                            .arg(native(path)));

    // The fields' types and lengths, a pointer to the table's name, one to each field's name, the
    // table's name in a fixed space, and the fields' names one after another, each ended by a zero.
    const int tableNameSpace = version >= 12 ? 261 : 79;
    const qint64 namesAt = qint64(at) + qint64(fieldCount) * 2 + 4 + qint64(fieldCount) * 4 + tableNameSpace;
    if (namesAt > head.headerSize)
        throw notATable(path);
    for (int i = 0; i < fieldCount; ++i, at += 2) {
        const uchar type = data[at];
        head.layout << FieldLayout{type, type == TypeBcd ? 17 : int(data[at + 1])};
    }
    int name = int(namesAt);
    for (int i = 0; i < fieldCount; ++i) {
        const void* end = std::memchr(data + name, 0, size_t(head.headerSize - name));
        if (!end)
            throw notATable(path);
        const int length = int(static_cast<const uchar*>(end) - (data + name));
        head.names << QString::fromLatin1(reinterpret_cast<const char*>(data + name), length);
        name += length + 1;
    }
    return head;
}

// The damage a header can show before any record is read: a file shorter than the blocks it
// declares, or more records than those blocks can hold.
void requireWhole(const Header& head, qint64 size, const QString& path)
{
    const qint64 needed = qint64(head.headerSize) + qint64(head.fileBlocks) * head.blockSize;
    const qint64 perBlock = (head.blockSize - 6) / head.recordSize;
    if (size < needed || head.recordCount > qint64(head.fileBlocks) * perBlock)
        throw CoreError(QStringLiteral("A tabela %1 está danificada: o arquivo tem %2 bytes, menos do que o "
                                       "seu cabeçalho declara (%3 registros em %4 blocos).")
                            .arg(native(path))
                            .arg(size)
                            .arg(head.recordCount)
                            .arg(head.fileBlocks));
}

bool isEmpty(const uchar* data, int length)
{
    for (int i = 0; i < length; ++i) {
        if (data[i] != 0)
            return false;
    }
    return true;
}

// Numbers are kept big-endian with the sign bit turned over, so that their bytes sort as they do;
// turning it back gives the two's complement value.
qint32 wholeNumber(const uchar* data, int length)
{
    if (length == 2)
        return qint16(quint16(((data[0] << 8) | data[1]) ^ 0x8000));
    const quint32 raw = (quint32(data[0]) << 24) | (quint32(data[1]) << 16) | (quint32(data[2]) << 8) | data[3];
    return qint32(raw ^ 0x80000000u);
}

// A double, big-endian: a positive one with its sign bit set, a negative one with every bit
// turned over.
double realNumber(const uchar* data)
{
    quint64 raw = 0;
    for (int i = 0; i < 8; ++i)
        raw = (raw << 8) | data[i];
    raw = (raw & 0x8000000000000000ull) ? raw & 0x7FFFFFFFFFFFFFFFull : ~raw;
    double value = 0;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

QVariant valueOf(const FieldLayout& field, const uchar* data, TextDecoder& decode)
{
    // An empty field is all zero bytes, whatever its type.
    if (isEmpty(data, field.length))
        return QVariant();
    switch (field.type) {
    case TypeAlpha: {
        // Texts are padded with zero bytes.
        const auto* text = reinterpret_cast<const char*>(data);
        const int length = int(qstrnlen(text, uint(field.length)));
        if (length == 0)
            return QVariant();
        return decode(QByteArrayView(text, length));
    }
    case TypeDate:
        if (field.length != 4)
            return QVariant();
        return QDate::fromJulianDay(wholeNumber(data, 4) + SerialDayOfDayZero);
    case TypeShort:
    case TypeLong:
    case TypeAutoIncrement:
        if (field.length != 2 && field.length != 4)
            return QVariant();
        return qlonglong(wholeNumber(data, field.length));
    case TypeNumber:
    case TypeCurrency:
        if (field.length != 8)
            return QVariant();
        return realNumber(data);
    default:
        return QVariant();
    }
}

}

Contents Read(const QString& path, int maxRecords)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CoreError(QStringLiteral("A tabela %1 não pôde ser aberta: %2.").arg(native(path), FileErrors::reason(file)));
    const qint64 size = file.size();
    // The header first: a table of the model is never this large, and only the blocks the header
    // declares are read.
    const Header head = readHeader(file.read(qMin<qint64>(size, 0xFFFF)), path);
    requireWhole(head, size, path);

    Contents contents;
    contents.codePage = head.codePage;
    TextDecoder decode(head.codePage, path);
    int fieldsSize = 0;
    for (int i = 0; i < head.layout.size(); ++i) {
        contents.fields << Field{head.names[i], typeOf(head.layout[i].type), typeName(head.layout[i].type)};
        fieldsSize += head.layout[i].length;
    }
    if (fieldsSize != head.recordSize)
        throw CoreError(QStringLiteral("A tabela %1 está danificada: os seus campos não somam o tamanho do registro.")
                            .arg(native(path)));
    if (head.recordCount > maxRecords)
        throw CoreError(QStringLiteral("A tabela %1 tem %2 linhas; o Sistema guarda no máximo %3.")
                            .arg(native(path))
                            .arg(head.recordCount)
                            .arg(maxRecords));

    const qint64 declared = qint64(head.headerSize) + qint64(head.fileBlocks) * head.blockSize;
    if (declared > MaxTableBytes)
        throw CoreError(QStringLiteral("A tabela %1 declara %2 bytes, mais do que uma tabela do Sistema chega a ter.")
                            .arg(native(path))
                            .arg(declared));
    if (!file.seek(0))
        throw CoreError(QStringLiteral("A tabela %1 não pôde ser lida: %2.").arg(native(path), FileErrors::reason(file)));
    const QByteArray bytes = file.read(declared);
    if (bytes.size() != declared)
        throw CoreError(QStringLiteral("A tabela %1 não pôde ser lida: %2.").arg(native(path), FileErrors::reason(file)));

    // The data blocks, in the order of their chain, each once. A block begins with the number of
    // the next one, that of the one before, and the offset of its last record.
    const int recordSize = head.recordSize;
    contents.rows.reserve(size_t(head.recordCount));
    quint32 block = head.firstBlock;
    for (quint32 visited = 0; block != 0 && head.recordCount > 0; ++visited) {
        const qint64 start = qint64(head.headerSize) + qint64(block - 1) * head.blockSize;
        if (block > head.fileBlocks || visited >= head.fileBlocks || start + head.blockSize > bytes.size())
            throw damaged(path, QStringLiteral("a sequência dos seus blocos está quebrada"));
        const auto* at = reinterpret_cast<const uchar*>(bytes.constData() + start);
        const quint16 next = word(at);
        const qint16 lastOffset = qint16(word(at + 4));
        const int inBlock = lastOffset < 0 ? 0 : lastOffset / recordSize + 1;
        if (6 + qint64(inBlock) * recordSize > head.blockSize
            || qint64(contents.rows.size()) + inBlock > head.recordCount)
            throw damaged(path, QStringLiteral("um bloco declara mais registros do que cabem nele"));
        for (int r = 0; r < inBlock; ++r) {
            const uchar* data = at + 6 + qint64(r) * recordSize;
            QVariantList row;
            row.reserve(head.layout.size());
            for (const FieldLayout& field : head.layout) {
                row << valueOf(field, data, decode);
                data += field.length;
            }
            contents.rows.push_back(std::move(row));
        }
        block = next;
    }
    if (qint64(contents.rows.size()) != head.recordCount)
        throw damaged(path, QStringLiteral("os seus blocos guardam %1 registros, e o cabeçalho declara %2")
                                .arg(contents.rows.size())
                                .arg(head.recordCount));
    return contents;
}

}
