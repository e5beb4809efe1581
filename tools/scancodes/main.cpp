// Draws the sandbox's scannable codes as printed QR pictures, one PNG per code, into a folder.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextStream>

#include <qrencode.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// One picture to draw: the file it is saved as, the text the QR code encodes, and the line printed
// below it.
struct Code {
    QString file;      // picture name, in the order the picture source shows them
    QString text;      // what the code holds
    QString caption;   // printed under the code
};

// The platform's links carry the code in their "qrcode" query value.
QString link(const QString& code) { return u"https://m.lanhe-life.example/qr?qrcode="_s + code; }

// Each entry becomes one PNG named after file; an entry's text is either a link built by link or a
// bare string, as in the last two entries.
const QList<Code> kCodes = {
    {u"01-PAY3008"_s, link(u"PAY3008"_s), u"禾木咖啡 付款码（输入金额）"_s},
    {u"02-PAY3003"_s, link(u"PAY3003"_s), u"老城隍庙小吃 付款码 36.00"_s},
    {u"03-PAY3010"_s, link(u"PAY3010"_s), u"青柠书坊 付款码 36.00"_s},
    {u"04-PAY3011"_s, link(u"PAY3011"_s), u"云帆家电 付款码 2000.00"_s},
    {u"05-WEB0001"_s, link(u"WEB0001"_s), u"帮助中心 网页"_s},
    {u"06-PV0001"_s, link(u"PV0001"_s), u"商品券（快递或自提）"_s},
    {u"07-PV0002"_s, link(u"PV0002"_s), u"商品券（已领取）"_s},
    {u"08-PV0003"_s, link(u"PV0003"_s), u"商品券（无效）"_s},
    {u"09-PV0004"_s, link(u"PV0004"_s), u"商品券（仅自提）"_s},
    {u"10-PV0005"_s, link(u"PV0005"_s), u"商品券（已过期）"_s},
    {u"11-GC0001"_s, link(u"GC0001"_s), u"禾木咖啡礼品卡"_s},
    {u"12-GC0002"_s, link(u"GC0002"_s), u"礼品卡（已领取）"_s},
    {u"13-GC0003"_s, link(u"GC0003"_s), u"礼品卡（已过期）"_s},
    {u"14-ST3001"_s, link(u"ST3001"_s), u"门店 3001"_s},
    {u"15-store-3001"_s, u"com.kelmo_2_3001"_s, u"门店码 com.kelmo_2_3001"_s},
    {u"16-NEW0050"_s, link(u"NEW0050"_s), u"新类型（请升级）"_s},
    {u"17-text"_s, u"欢迎光临禾木咖啡"_s, u"普通文字（不能识别）"_s},
};

// A phone screen at twice its size in points, the code in the middle, where the scanner's window is.
constexpr int kWidth = 750;
// The picture's height in pixels; with a code side of 400 the code's top edge lands at (1334 -
// 400) / 2 = 467.
constexpr int kHeight = 1334;
constexpr int kCodeSide = 400;
// The quiet zone, in modules, left blank on every side of the code inside its 400-pixel square.
constexpr int kQuietModules = 4;

// Returns a null image when the text cannot be encoded, which main then reports as a failure.
QImage draw(const Code& code) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QByteArray data = code.text.toUtf8();
    // Version 0 lets libqrencode choose the smallest version that fits the bytes, at error
    // correction level M.
    QRcode* qr = QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_M);
    if (!qr) return {};
    QPainter painter(&picture);
    const int modules = qr->width + 2 * kQuietModules;
    // Module size in pixels, usually fractional: a code 25 modules wide gives 25 + 8 = 33, so 400
    // / 33 ≈ 12.12 pixels each.
    const qreal module = qreal(kCodeSide) / modules;
    const QPointF origin((kWidth - kCodeSide) / 2.0, (kHeight - kCodeSide) / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Only the lowest bit of each data byte marks a dark module; the other bits are ignored.
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                painter.drawRect(QRectF(origin.x() + (x + kQuietModules) * module, origin.y() + (y + kQuietModules) * module,
                                        module + 0.5, module + 0.5));
    QRcode_free(qr);
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(QColor(56, 56, 56));
    // The caption band spans the full width, 160 pixels below the code: 467 + 400 + 160 = 1027
    // down, 60 high.
    painter.drawText(QRectF(0, origin.y() + kCodeSide + 160, kWidth, 60), Qt::AlignCenter, code.caption);
    return picture;
}
}  // namespace

int main(int argc, char** argv) {
    // Always drawn off screen, so the tool needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qp_scan_codes <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents; it also succeeds when the folder already exists.
    if (!folder.mkpath(u"."_s)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (const Code& code : kCodes) {
        const QImage picture = draw(code);
        const QString path = folder.filePath(code.file + u".png"_s);
        // The first failure ends the run, and pictures already saved stay in the folder.
        if (picture.isNull() || !picture.save(path)) {
            std::fprintf(stderr, "cannot draw %s\n", qPrintable(path));
            return 1;
        }
    }
    QTextStream(stdout) << kCodes.size() << " pictures in " << folder.absolutePath() << "\n";
    return 0;
}
