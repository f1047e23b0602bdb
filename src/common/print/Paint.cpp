// The pages: every block broken into lines for its column, the lines placed in columns and
// pages (a block moves whole to the next column unless it is taller than one), then drawn
// with the header and the footer, once the number of pages is known.
#include "Print.h"

#include "base/Error.h"
#include "common/rules/DateFormats.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace Print {

namespace {

// Chooses the font and the metrics of a line's right part. The left part is drawn in the body font
// whatever the style.
enum class Style { Body, Bold, Heading, Note };

// The fonts with their metrics for one device. Members are initialised in the order they are
// declared, so the fonts must stay declared before the metrics made from them. The metrics need
// the device because a size in points covers many more pixels at 600 dots per inch than on a
// screen.
struct Fonts {
    explicit Fonts(QPaintDevice* device) :
          body(Sized(10)),
          bold(Sized(10, true)),
          heading(Sized(13, true)),
          note(Sized(9)),
          frame(Sized(9)),
          cell(Sized(8)),
          bodyMetrics(body, device),
          boldMetrics(bold, device),
          headingMetrics(heading, device),
          noteMetrics(note, device),
          frameMetrics(frame, device),
          cellMetrics(cell, device) {
        // The metrics made above hold the font as it was before it became italic, so they are made
        // again; otherwise notes would be wrapped by the widths of upright letters.
        note.setItalic(true);
        noteMetrics = QFontMetricsF(note, device);
    }
    static QFont Sized(qreal points, bool bold = false) {
        QFont font;
        // No ligatures: the text read back from the file is the entry's text, "fi" and all.
        font.setStyleStrategy(QFont::PreferNoShaping);
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }
    // Of and MetricsOf must pair up for each style: lines are broken by the metrics and drawn with
    // the font, and a mismatch would let text run past its column.
    const QFont& Of(Style style) const {
        return style == Style::Bold ? bold : style == Style::Heading ? heading : style == Style::Note ? note : body;
    }
    const QFontMetricsF& MetricsOf(Style style) const {
        return style == Style::Bold      ? boldMetrics
               : style == Style::Heading ? headingMetrics
               : style == Style::Note    ? noteMetrics
                                         : bodyMetrics;
    }
    QFont body, bold, heading, note, frame, cell;
    QFontMetricsF bodyMetrics, boldMetrics, headingMetrics, noteMetrics, frameMetrics, cellMetrics;
};

// One line of a column: column 0's part and the text's part.
struct Line {
    QString left;
    QString right;
    Style style = Style::Body;
    bool struck = false;
    bool red = false;
    qreal height = 0;
};

// A line's place on its page, with y counted from the top of the body. line points into the
// vectors that Paint holds, so these must outlive the pages and stay unchanged once Paginate has
// run.
struct Placed {
    const Line* line;
    int column;
    qreal y;
};

// Measured once and used for all pages. firstWidth and textWidth together make columnWidth; a
// firstWidth of 0 means there is no column 0, and LinesOf then leaves out Block::first.
struct Geometry {
    QRectF page;  // the printable area, in device pixels
    QRectF body;  // between the header and the footer
    qreal columnWidth = 0;
    qreal gutter = 0;
    qreal firstWidth = 0;  // column 0 of an entry, with its gap
    qreal textWidth = 0;
    qreal blockGap = 0;
};

// The lines of text within width: a paragraph that fits is one line as it is, a longer one is
// broken at word boundaries (or anywhere, for a word wider than the column).
QStringList Wrap(const QString& text, const QFont& font, const QFontMetricsF& metrics, qreal width,
                 QPaintDevice* device) {
    QStringList lines;
    QString plain = text;
    // With the CR gone, texts with CR LF and with LF split alike. An empty paragraph still gives
    // one empty line, which keeps the blank lines of a note.
    plain.remove(QLatin1Char('\r'));
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine returns an invalid line when the text is used up. Each line needs its width
        // before the next is created, since the width decides where the next one starts.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The layout only finds the breaks; the piece is cut from the paragraph by position
            // and drawn later by PaintLines. Trimming removes the space left at the break.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

// Breaks a block into printed lines. Column 0 and the text are wrapped apart and then joined row
// by row, the shorter side running out into empty strings: "09:00" and "Overdue" beside a text of
// four lines make four lines, the last two without a left part.
std::vector<Line> LinesOf(const Block& block, const Fonts& fonts, const Geometry& g, QPaintDevice* device) {
    std::vector<Line> lines;
    if (block.kind == Block::Kind::Heading) {
        // PaintLines draws from the top of a line, so the extra 0.4 of the spacing becomes room
        // below the heading.
        for (const QString& text : Wrap(block.text, fonts.heading, fonts.headingMetrics, g.columnWidth, device))
            lines.push_back({QString(), text, Style::Heading, false, false, fonts.headingMetrics.lineSpacing() * 1.4});
        return lines;
    }
    // Half a gutter of firstWidth is kept out of the wrapping width, so column 0 does not touch
    // the text beside it.
    const QStringList left = g.firstWidth > 0
                                 ? Wrap(block.first, fonts.body, fonts.bodyMetrics, g.firstWidth - g.gutter / 2, device)
                                 : QStringList();
    std::vector<std::pair<QString, Style>> right;
    const auto add = [&](const QString& text, Style style) {
        const QFont& font = fonts.Of(style);
        for (const QString& line : Wrap(text, font, fonts.MetricsOf(style), g.textWidth, device))
            right.emplace_back(line, style);
    };
    if (block.boldFirstLine) {
        QString text = block.text;
        text.remove(QLatin1Char('\r'));
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        // For a text of one line end is -1, and left(-1) returns the whole string. The test on the
        // next line is then needed, as mid(0) would print the same text a second time.
        add(text.left(end), Style::Bold);
        if (end >= 0) add(text.mid(end + 1), Style::Body);
    } else {
        add(block.text, Style::Body);
    }
    if (!block.detail.isEmpty())
        for (const QString& line : Wrap(block.detail, fonts.note, fonts.noteMetrics, g.textWidth, device))
            right.emplace_back(line, Style::Note);
    if (!block.note.isEmpty())
        for (const QString& line : Wrap(block.note, fonts.note, fonts.noteMetrics, g.textWidth, device))
            right.emplace_back(line, Style::Note);
    const std::size_t rows = std::max<std::size_t>(std::size_t(left.size()), right.size());
    for (std::size_t i = 0; i < rows; ++i) {
        Line line;
        if (i < std::size_t(left.size())) line.left = left[qsizetype(i)];
        if (i < right.size()) {
            line.right = right[i].first;
            line.style = right[i].second;
        }
        // Only body text is struck through: bold first lines, the alarm and the note stay
        // readable. Overdue, in contrast, colours every line of the block.
        line.struck = block.struckThrough && line.style == Style::Body;
        line.red = block.overdue;
        // A note line is set smaller than the body, but column 0 beside it is in the body font, so
        // no line may be lower than a body line.
        line.height = std::max(fonts.bodyMetrics.lineSpacing(), fonts.MetricsOf(line.style).lineSpacing());
        lines.push_back(std::move(line));
    }
    return lines;
}

// An inch has 25.4 mm, so 6 mm at 600 dots per inch are about 142 pixels.
qreal Millimetres(QPaintDevice& device, qreal mm) { return mm * device.logicalDpiY() / 25.4; }

Geometry GeometryOf(const Document& document, const Fonts& fonts, QPaintDevice& device) {
    Geometry g;
    g.page = QRectF(0, 0, device.width(), device.height());
    // Two frame lines each for the header and the footer: one for the text, the other for the rule
    // a quarter line away and the space between it and the body.
    const qreal header = fonts.frameMetrics.lineSpacing() * 2;
    g.body = g.page.adjusted(0, header, 0, -header);
    g.gutter = Millimetres(device, 6);
    // There is one gutter fewer than columns: a page 4000 pixels wide with a gutter of 140 has two
    // columns of (4000 - 140) / 2 = 1930.
    g.columnWidth = (g.page.width() - g.gutter * (document.columns - 1)) / document.columns;
    if (document.firstColumn) {
        // The widest line of column 0 over all entries sets one width for the whole document, so
        // the texts line up from block to block and page to page.
        qreal widest = 0;
        for (const Block& block : document.blocks)
            if (block.kind == Block::Kind::Entry)
                for (const QStringView line : QStringView(block.first).split(u'\n'))
                    widest = std::max(widest, fonts.bodyMetrics.horizontalAdvance(line.toString()));
        // Column 0 gets at most 40% of the column, 772 of 1930 pixels, so one long label cannot
        // squeeze the text; LinesOf wraps what is wider.
        g.firstWidth = std::min(widest + g.gutter / 2, g.columnWidth * 0.4);
    }
    g.textWidth = g.columnWidth - g.firstWidth;
    g.blockGap = fonts.bodyMetrics.lineSpacing() * 0.4;
    return g;
}

// Every line's column and height on its page.
std::vector<std::vector<Placed>> Paginate(const std::vector<std::vector<Line>>& blocks, const Document& document,
                                          const Geometry& g) {
    // There is a page from the start, so a document without blocks still prints one with its
    // header and footer. blocks and document.blocks run side by side, and the same index must mean
    // the same block in both.
    std::vector<std::vector<Placed>> pages(1);
    const qreal height = g.body.height();
    int column = 0;
    qreal y = 0;
    // Goes to the top of the next column or, after the last one, to the first column of a new
    // page. It is called only when something is about to be placed, so no blank page is left at
    // the end.
    const auto nextColumn = [&] {
        y = 0;
        if (++column == document.columns) {
            column = 0;
            pages.emplace_back();
        }
    };
    const auto heightOf = [](const std::vector<Line>& lines) {
        qreal h = 0;
        for (const Line& line : lines) h += line.height;
        return h;
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = document.blocks[i];
        const std::vector<Line>& lines = blocks[i];
        // A block already at the top of a column stays there; without the test on y the first
        // letter of the contacts would leave an empty column before it.
        if (block.freshColumn && y > 0) nextColumn();
        qreal need = heightOf(lines);
        // A heading stays with the first entry below it.
        if (block.kind == Block::Kind::Heading && i + 1 < blocks.size() &&
            document.blocks[i + 1].kind == Block::Kind::Entry)
            need += g.blockGap + std::min(heightOf(blocks[i + 1]), height / 2);
        // The gap separates blocks within a column, so there is none at the top.
        qreal gap = y > 0 ? g.blockGap : 0;
        // A block taller than a column starts where it is: a fresh column would not hold it either.
        if (y > 0 && y + gap + need > height && need <= height) {
            // With a column height of 1000, y at 900, a gap of 20 and a need of 150, the block
            // would end at 1070; as 150 fits a column, it moves on whole, and the gap is dropped
            // with it.
            nextColumn();
            gap = 0;
        }
        y += gap;
        for (const Line& line : lines) {
            // Only a block taller than a column gets here with lines left over.
            if (y > 0 && y + line.height > height) nextColumn();
            // pages.back() is asked for after the column change, which may just have added a page.
            // The address of the line is stored, not a copy.
            pages.back().push_back({&line, column, y});
            y += line.height;
        }
    }
    return pages;
}

void PaintFrame(QPainter& painter, const Document& document, const Fonts& fonts, const Geometry& g, int page, int pages,
                const QDate& printed) {
    painter.setFont(fonts.frame);
    painter.setPen(Qt::black);
    const qreal lineHeight = fonts.frameMetrics.lineSpacing();
    const QRectF top(g.page.left(), g.page.top(), g.page.width(), lineHeight);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, Mode::Caption(document.view));
    painter.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, document.range);
    painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter, document.dataSetName);
    // 0.2 mm, but at least one pixel: at 600 dots per inch that is 4.7 pixels, at 96 only 0.76,
    // which is raised to 1.
    const qreal thin = std::max<qreal>(1, Millimetres(*painter.device(), 0.2));
    painter.setPen(QPen(Qt::black, thin));
    painter.drawLine(QPointF(g.page.left(), top.bottom() + lineHeight / 4),
                     QPointF(g.page.right(), top.bottom() + lineHeight / 4));
    const QRectF bottom(g.page.left(), g.page.bottom() - lineHeight, g.page.width(), lineHeight);
    painter.drawLine(QPointF(g.page.left(), bottom.top() - lineHeight / 4),
                     QPointF(g.page.right(), bottom.top() - lineHeight / 4));
    painter.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                     QCoreApplication::translate("Print", "Page %1 of %2").arg(page).arg(pages));
    painter.drawText(
        bottom, Qt::AlignRight | Qt::AlignVCenter,
        QCoreApplication::translate("Print", "Printed %1").arg(DateFormats::Format(printed, DateFormats::LongDate)));
}

void PaintLines(QPainter& painter, const std::vector<Placed>& lines, const Fonts& fonts, const Geometry& g) {
    for (const Placed& placed : lines) {
        const Line& line = *placed.line;
        const qreal x = g.page.left() + placed.column * (g.columnWidth + g.gutter);
        // drawText at a point takes the baseline, so the ascent is added to the top of the line.
        // The left part below uses the body's ascent instead, being in the body font.
        const qreal baseline = g.body.top() + placed.y + fonts.MetricsOf(line.style).ascent();
        painter.setPen(line.red ? QColor(200, 0, 0) : QColor(Qt::black));
        if (!line.left.isEmpty()) {
            painter.setFont(fonts.body);
            painter.drawText(QPointF(x, g.body.top() + placed.y + fonts.bodyMetrics.ascent()), line.left);
        }
        if (line.right.isEmpty()) continue;
        // A copy, because strike-out changes from line to line while fonts is shared by the whole
        // document.
        QFont font = fonts.Of(line.style);
        font.setStrikeOut(line.struck);
        painter.setFont(font);
        // A heading starts at the edge of its column, above column 0; other text starts to the
        // right of it. Without a column 0 firstWidth is 0 and both start at the same place.
        painter.drawText(QPointF(line.style == Style::Heading ? x : x + g.firstWidth, baseline), line.right);
    }
}

// Draws the month as a grid of seven columns. The month must hold whole weeks and at least one,
// since the height is divided by their number; BuildMonth sees to both. A month takes 4 to 6 rows,
// which share the height evenly.
void PaintMonth(QPainter& painter, const Document& document, const Fonts& fonts, const Geometry& g) {
    const int weeks = int(document.month.size() / 7);
    const qreal namesHeight = fonts.boldMetrics.lineSpacing() * 1.5;
    const qreal width = g.page.width() / 7;
    const qreal height = (g.body.height() - namesHeight) / weeks;
    const qreal pad = Millimetres(*painter.device(), 1);
    const qreal thin = std::max<qreal>(1, Millimetres(*painter.device(), 0.2));
    painter.setPen(QPen(Qt::black, thin));
    painter.setFont(fonts.bold);
    // The names are taken from the dates of the first week, so they follow the first day of the
    // week that BuildMonth chose.
    for (int d = 0; d < 7; ++d)
        painter.drawText(QRectF(g.page.left() + d * width, g.body.top(), width, namesHeight), Qt::AlignCenter,
                         QLocale().standaloneDayName(document.month[std::size_t(d)].date.dayOfWeek()));
    const qreal lineHeight = fonts.cellMetrics.lineSpacing();
    for (std::size_t i = 0; i < document.month.size(); ++i) {
        const MonthDay& day = document.month[i];
        // The remainder by 7 gives the column and the quotient the row: cell 9 has column 2 and
        // row 1, the third day of the second week.
        const QRectF cell(g.page.left() + qreal(i % 7) * width, g.body.top() + namesHeight + qreal(i / 7) * height,
                          width, height);
        painter.setPen(QPen(Qt::black, thin));
        painter.drawRect(cell);
        painter.setFont(fonts.bold);
        painter.setPen(day.inMonth ? QColor(Qt::black) : QColor(150, 150, 150));
        painter.drawText(cell.adjusted(pad, pad, -pad, -pad), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(day.date.day()));
        // As many entries as fit, and how many more there are.
        const qreal top = cell.top() + pad + fonts.boldMetrics.lineSpacing();
        const int room = std::max(0, int(std::floor((cell.bottom() - pad - top) / lineHeight)));
        const int count = int(day.entries.size());
        // When not all entries fit, the last line is given up for the count: with room for 5, 5
        // entries are all shown, while 8 give 4 entries and "+4 more".
        const int shown = count <= room ? count : std::max(0, room - 1);
        painter.setFont(fonts.cell);
        painter.setPen(Qt::black);
        const qreal textWidth = cell.width() - 2 * pad;
        for (int e = 0; e < shown; ++e)
            painter.drawText(QPointF(cell.left() + pad, top + e * lineHeight + fonts.cellMetrics.ascent()),
                             fonts.cellMetrics.elidedText(day.entries[e], Qt::ElideRight, textWidth));
        if (shown < count)
            painter.drawText(QPointF(cell.left() + pad, top + shown * lineHeight + fonts.cellMetrics.ascent()),
                             QCoreApplication::translate("Print", "+%1 more").arg(count - shown));
    }
}

}  // namespace

// Measures, breaks, places and then draws, in that order, and returns the number of pages. blocks
// has to stay alive and unchanged until the last page is drawn, because the placed lines point
// into it. A month skips Paginate and takes a single page.
int Paint(const Document& document, QPagedPaintDevice& device, const QDate& printed) {
    const Fonts fonts(&device);
    const Geometry g = GeometryOf(document, fonts, device);
    std::vector<std::vector<Line>> blocks;
    blocks.reserve(document.blocks.size());
    for (const Block& block : document.blocks) blocks.push_back(LinesOf(block, fonts, g, &device));
    const std::vector<std::vector<Placed>> pages =
        document.IsMonth() ? std::vector<std::vector<Placed>>(1) : Paginate(blocks, document, g);

    QPainter painter;
    if (!painter.begin(&device))
        throw Error(
            Error::DeviceUnavailable,
            QCoreApplication::translate("Print", "The pages cannot be printed: the printer or file is not ready."));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // begin() has opened the first page already, so a new one is asked for only from the
        // second on. A refusal ends the job, as the next lines would land on top of the page
        // before.
        if (p > 0 && !device.newPage())
            throw Error(Error::DeviceUnavailable,
                        QCoreApplication::translate("Print", "The pages cannot be printed: a new page was refused."));
        PaintFrame(painter, document, fonts, g, int(p) + 1, int(pages.size()), printed);
        if (document.IsMonth())
            PaintMonth(painter, document, fonts, g);
        else
            PaintLines(painter, pages[p], fonts, g);
    }
    // Ended here rather than by the destructor, which could not report that finishing the output
    // failed.
    if (!painter.end())
        throw Error(Error::DeviceUnavailable,
                    QCoreApplication::translate("Print", "The pages cannot be printed: the printer or file failed."));
    return int(pages.size());
}

// Letter paper when the locale measures the US way or its territory is in the list, A4 otherwise.
// Only the month is printed landscape, for its seven columns. The margins are 15 mm on each side,
// so A4 upright leaves 180 by 267 mm, the area that GeometryOf finds as the device's width and
// height.
QPageLayout PageLayoutFor(const QLocale& locale, View view) {
    static const QLocale::Territory letterTerritories[] = {QLocale::UnitedStates, QLocale::Canada, QLocale::Mexico,
                                                           QLocale::Philippines,  QLocale::Chile,  QLocale::Colombia};
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem ||
                        std::find(std::begin(letterTerritories), std::end(letterTerritories), locale.territory()) !=
                            std::end(letterTerritories);
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                       view == View::Month ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

}  // namespace Print
