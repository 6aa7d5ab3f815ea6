// The list of keys and of the number marks option, opened with F1.
#include "commands/help_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "desktop/look.h"
#include "desktop/shown_colours.h"
#include "speech/hint_words.h"
#include "speech/spoken.h"

namespace irodorin {
namespace {

// One row of the key table: the keys in the left cell and what they do in the right. Both views
// point at string literals, so they stay valid for the whole run.
struct KeyLine {
    std::string_view keys;
    std::string_view effect;
};

// One heading row spanning both columns, followed by its key rows in the order given.
struct Section {
    std::string_view title;
    std::vector<KeyLine> lines;
};

// The list's words in the game's language; the keys' names that are not words come back as they
// are.
QString helpText(std::string_view text) {
    // Looks the text up under the "HelpDialog" context, which must match the context given to each
    // QT_TRANSLATE_NOOP below or no translation is found. When there is no translation, Qt hands
    // back the source text. Passing data() relies on the view ending at a null, which holds for
    // every literal given here.
    return QCoreApplication::translate("HelpDialog", text.data());
}

QString paragraph(std::string_view text) {
    // Escaping after translation makes a translated text with < or & show as written instead of
    // being read as markup.
    return QStringLiteral("<p>%1</p>").arg(helpText(text).toHtmlEscaped());
}

// The hint: its keys, its four levels, and every technique it names with what the technique does.
QString hintList() {
    // Builds the hint part: a bold heading, one paragraph per line below, then a two-column table
    // of techniques.
    QString html = QStringLiteral("<p><b>%1</b></p>")
                       .arg(QCoreApplication::translate("HelpDialog", "ヒント").toHtmlEscaped());
    // QT_TRANSLATE_NOOP leaves each literal as it is but lets the extraction tool find it. The
    // lookup itself happens later, in paragraph().
    const std::string_view lines[] = {
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "H（盤で）、または右クリックのメニューの「ヒント」で、いまの盤のヒントを出します。"
            "同じ手についてもう一度押すと、一段ずつ詳しくなります。"),
        QT_TRANSLATE_NOOP("HelpDialog",
                          "1 "
                          "どこを見るか：行・列・ブロックかマスを枠で囲み、「3行目を見てください」"
                          "のように言います。"),
        QT_TRANSLATE_NOOP("HelpDialog",
                          "2 何をするか：手筋の名前と、ここで何が言えるかを言います。"),
        QT_TRANSLATE_NOOP("HelpDialog",
                          "3 "
                          "証拠：手のもとになるマスに印をつけ、色と消えるメモ（線で消します）と入る"
                          "色を言います。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "4 手：手を打ちます。色を入れるときは正しく入れたのと同じで、お手つきにはなりません。"
            "入れたマスには白い枠がつきます。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "メモを書いているときは、先にメモを調べます。答えの色が抜けているマスがあれば、それを"
            "教え、4 でその色のメモを戻します。メモを使う手でメモが書かれていなければ、4 で候補を"
            "書き込んでから手を打ちます。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "Esc、色を入れる手、メモの書き換え、新しい問題でヒントは消えます。次はまた 1 からです。"
            "ヒントを使って解いた問題は「ヒントあり」として記録され、最高記録にはなりません。"),
    };
    // The lines are added in array order, so the general usage comes before the four levels, and
    // the levels before the notes and how a hint ends.
    for (std::string_view line : lines) html += paragraph(line);
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    // Each index from 0 to TECHNIQUE_COUNT - 1 is cast to a Technique, so the rows follow the
    // enum's order.
    for (int k = 0; k < TECHNIQUE_COUNT; ++k) {
        const auto technique = static_cast<Technique>(k);
        // Uses the same indented, unwrapped key cell as the key table, so both tables line up
        // alike.
        html += QStringLiteral(
                    "<tr><td style=\"padding-left:12px\" nowrap><b>%1</b></td><td>%2</td></tr>")
                    .arg(techniqueName(technique).toHtmlEscaped(),
                         techniqueExplanation(technique).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

// The keys by where they work, then the colours' numbers and how marks are turned on and off.
QString keyList() {
    // The sections appear in this order, each heading above its rows. Keys that are mere names,
    // such as "Pause" or "Ctrl+M", are not marked for extraction. helpText still passes them
    // through translate, which returns them unchanged.
    const Section sections[] = {
        {QT_TRANSLATE_NOOP("HelpDialog", "ウィンドウのどこでも"),
         {{QT_TRANSLATE_NOOP("HelpDialog", "Tab／Shift+Tab"),
           QT_TRANSLATE_NOOP("HelpDialog",
                             "問題番号の欄、▲、▼、問題セット、解答を見る、盤の順に移ります。")},
          {"Pause",
           QT_TRANSLATE_NOOP(
               "HelpDialog",
               "時間を止めて盤を隠します（一時停止）。もう一度押すと続きから始まります。")},
          {"Ctrl+M",
           QT_TRANSLATE_NOOP("HelpDialog", "色に番号を表示します。もう一度押すと消えます。")},
          {"Ctrl+O", QT_TRANSLATE_NOOP("HelpDialog", "問題集のファイルを開きます。")},
          {"Ctrl+V", QT_TRANSLATE_NOOP("HelpDialog",
                                       "クリップボードの問題を貼り付けて、すぐに始めます（問題番号"
                                       "の欄では文字の貼り付けです）"
                                       "。")},
          {"Ctrl+C", QT_TRANSLATE_NOOP("HelpDialog",
                                       "問題をコピーします（問題番号の欄では文字のコピーです）。")},
          {"Ctrl+P", QT_TRANSLATE_NOOP("HelpDialog", "問題を印刷します。")},
          {"Ctrl+R", QT_TRANSLATE_NOOP("HelpDialog", "前回の続きを、一時停止したまま出します。")},
          {"Ctrl+T", QT_TRANSLATE_NOOP("HelpDialog", "記録（問題ごとの最高記録）を開きます。")},
          {"Ctrl+Z",
           QT_TRANSLATE_NOOP(
               "HelpDialog",
               "メモの最後の書き込みを元に戻します（問題番号の欄では文字の元に戻すです）。")},
          {QT_TRANSLATE_NOOP("HelpDialog", "Ctrl+Y／Ctrl+Shift+Z"),
           QT_TRANSLATE_NOOP("HelpDialog", "元に戻したメモの書き込みをやり直します。")},
          {"F1", QT_TRANSLATE_NOOP("HelpDialog", "この操作方法を開きます。")}}},
        {QT_TRANSLATE_NOOP("HelpDialog", "盤で（Tab で盤に移ると、カーソルの枠が出ます）"),
         {{QT_TRANSLATE_NOOP("HelpDialog", "← ↑ → ↓"),
           QT_TRANSLATE_NOOP("HelpDialog", "カーソルを１マス動かします。")},
          {QT_TRANSLATE_NOOP("HelpDialog", "Home／End"),
           QT_TRANSLATE_NOOP("HelpDialog", "カーソルを行の最初／最後のマスへ動かします。")},
          {QT_TRANSLATE_NOOP("HelpDialog", "1～9（テンキーも）"),
           QT_TRANSLATE_NOOP("HelpDialog", "使用する色を選びます。色の番号は下にあります。")},
          {QT_TRANSLATE_NOOP("HelpDialog", "Space／Enter"),
           QT_TRANSLATE_NOOP("HelpDialog",
                             "カーソルのマスを選択色で埋めます。クリックと同じです。")},
          {"P",
           QT_TRANSLATE_NOOP("HelpDialog", "一時停止します。もう一度押すと続きから始まります。")},
          {"N",
           QT_TRANSLATE_NOOP("HelpDialog", "メモ入力に切り替えます。もう一度押すと戻ります。")},
          {QT_TRANSLATE_NOOP("HelpDialog", "Ctrl+1～9（テンキーも）"),
           QT_TRANSLATE_NOOP("HelpDialog",
                             "カーソルのマスに、その番号の色のメモを書きます（あれば消します）。")},
          {QT_TRANSLATE_NOOP("HelpDialog", "Backspace／Delete"),
           QT_TRANSLATE_NOOP("HelpDialog", "カーソルのマスのメモを消します。")}}},
        {QT_TRANSLATE_NOOP("HelpDialog", "問題番号の欄で"),
         {{"Enter", QT_TRANSLATE_NOOP("HelpDialog", "問題セットと同じです。")},
          {QT_TRANSLATE_NOOP("HelpDialog", "↑／↓"),
           QT_TRANSLATE_NOOP("HelpDialog", "▲／▼と同じです。")}}},
        {QT_TRANSLATE_NOOP("HelpDialog", "この操作方法で"),
         {{"Esc", QT_TRANSLATE_NOOP("HelpDialog", "閉じます。")}}},
    };
    // A table keeps each key beside its effect however the effect wraps; a screen reader reads
    // it cell by cell, key first.
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const Section& section : sections) {
        // A heading row uses colspan so its title spans the key and effect columns.
        html += QStringLiteral("<tr><td colspan=\"2\"><b>%1</b></td></tr>")
                    .arg(helpText(section.title).toHtmlEscaped());
        for (const KeyLine& line : section.lines) {
            // nowrap keeps a key such as "Ctrl+Y／Ctrl+Shift+Z" on one line; only the effect column
            // wraps.
            html += QStringLiteral(
                        "<tr><td style=\"padding-left:12px\" nowrap><b>%1</b></td><td>%2</td></tr>")
                        .arg(helpText(line.keys).toHtmlEscaped(),
                             helpText(line.effect).toHtmlEscaped());
        }
    }
    html += QStringLiteral("</table>");
    // The colours' numbers are counted from 1, as the digit keys are. For example, k = 0 gives "1
    // " followed by the name of colour 1 in the set shown now. This is why showEvent rebuilds the
    // list when the set changes.
    QStringList numbers;
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        numbers += QStringLiteral("%1 %2").arg(k + 1).arg(shownColourName(k + 1));
    }
    // All numbers sit in one paragraph under a bold heading, joined by a separator that is itself
    // translated.
    html += QStringLiteral("<p><b>%1</b><br>%2</p>")
                .arg(QCoreApplication::translate("HelpDialog", "色の番号").toHtmlEscaped(),
                     numbers.join(QCoreApplication::translate("HelpDialog", "　")));
    // Each note becomes a paragraph of its own below the colour numbers, in this order.
    const std::string_view notes[] = {
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "Ctrl+M で、または、ウィンドウの地や文字の上を右クリックして出るメニューの"
            "「色に番号を表示」で、色の上に番号を表示します。選んだ表示は次に始めたときも続きます"
            "。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "起動するときのオプション --marks（表示する）と --no-marks（表示しない）は、"
            "その回だけ効きます。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "同じメニューの「一時停止」でも一時停止します。ウィンドウを最小化したときも"
            "一時停止します。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "同じメニューの「問題集」で、問題番号で選ぶ問題集を選びます。「標準」は５問、"
            "「やさしい」「ふつう」「むずかしい」「とてもむずかしい」はそれぞれ１～1000000番の"
            "問題があります。選んだ問題集は次に始めたときも続き、次の「問題セット」から使われます。"
            "起動するときのオプション "
            "--book（standard、easy、medium、hard、expert）はその回だけ効きます。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "問題集のファイル（１行に８１文字の問題、または９行×９文字の盤；空きは 0 か .）は、"
            "Ctrl+O、起動するときのファイル名、またはウィンドウへのドラッグで開きます。n 番の問題は"
            "ファイルの n 番目の問題です。解が一つに決まらない問題などは、行番号と理由を示して"
            "使いません。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "遊んでいる途中の問題は自動で保存されます。次に始めたとき、同じメニューの"
            "「前回の続き」、Ctrl+R、または起動するときのオプション --resume で続きから遊べます。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "メモ：空きマスを右クリックすると、選択色のメモ（そのマスに入るかもしれない色）を"
            "書きます。もう一度で消します。メモは判定されず、お手つきにもなりません。"
            "メモ入力（N）の間は、左クリックと Space もメモを書きます。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "同じメニューの「メモ」には、「メモ入力」、「候補をすべて書き込む」（行・列・ブロックに"
            "まだない色をすべての空きマスに書きます）、「メモをすべて消す」、「元に戻す」、"
            "「やり直す」、「メモを自動で消す」（正しく埋めたマスの行・列・ブロックから"
            "その色のメモを消します）、「選んだ色を強調」（選択色のマスとメモを枠で囲みます）が"
            "あります。後の二つは次に始めたときも続きます。メモは保存され、Ctrl+R で戻ります。"),
        QT_TRANSLATE_NOOP(
            "HelpDialog",
            "同じメニューの「色の組」で「見分けやすい色」を選ぶと、色覚の型によらず見分けやすい"
            "９色で表示します。「デザインの色」で元の色に戻ります。選んだ色の組は次に始めたときも"
            "続きます。"),
    };
    for (std::string_view line : notes) {
        html += paragraph(line);
    }
    // The hint part goes last, so only its end can fall below the height the constructor allows.
    return html + hintList();
}

}  // namespace

// Builds the text box, fills it, and sizes it to the list before adding the close button. The
// order matters for retranslate, below.
HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpDialog"));
    setFont(dialogFont());

    auto* text = new QTextEdit(this);
    // m_text has to be set before retranslate(), which writes through it.
    m_text = text;
    text->setObjectName(QStringLiteral("HelpText"));
    text->setReadOnly(true);
    // A caret that the arrow keys move, as in a document, but no editing.
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Tab leaves the text for the button instead of being swallowed by it.
    text->setTabChangesFocus(true);
    // Recording the set before the first fill lets showEvent tell whether the names in the list
    // are out of date.
    m_listedSet = shownColourSet();
    // m_close is still null here, so retranslate skips the button. Its text is set when it is
    // made, further down.
    retranslate();
    // Tall enough for the whole list at this width, so that no one has to scroll to find a key.
    // Measured on a copy: the text box lays its own document out to its present width.
    constexpr int TEXT_WIDTH = 600;
    // The clone is freed when the constructor returns.
    const std::unique_ptr<QTextDocument> measured(text->document()->clone());
    measured->setTextWidth(TEXT_WIDTH);
    const int frame = 2 * text->frameWidth();
    // The hint's part at the end may be scrolled to; the keys above it never need it.
    constexpr int TALLEST = 640;
    // The height is the measured one rounded up, capped at TALLEST, plus the frame on both sides.
    // For example, 1000.3 becomes 1001 and then 640 + frame; 500.2 becomes 501 + frame.
    text->setMinimumSize(
        TEXT_WIDTH + frame,
        std::min(TALLEST, static_cast<int>(std::ceil(measured->size().height()))) + frame);

    auto* close = new QPushButton(this);
    m_close = close;
    close->setText(QCoreApplication::translate("HelpDialog", "閉じる"));
    close->setObjectName(QStringLiteral("HelpClose"));
    // accept() hides the dialog without destroying it, so the next opening reuses the same object.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    // Focus begins in the text, so the caret is ready for the arrow keys as soon as the dialog
    // opens.
    text->setFocus();
}

// The colours' names follow the colour set, which may have changed since the list was made.
void HelpDialog::showEvent(QShowEvent* event) {
    // Rebuilding only when the set has changed leaves an unchanged list where the reader left it.
    // setHtml replaces the whole document, which would reset the caret and scroll position.
    if (m_listedSet != shownColourSet()) {
        m_listedSet = shownColourSet();
        m_text->setHtml(keyList());
    }
    QDialog::showEvent(event);
}

// Every visible text is rebuilt, because keyList() translates its strings at the moment it builds
// the list, not when the list is shown.
void HelpDialog::retranslate() {
    setWindowTitle(QCoreApplication::translate("HelpDialog", "操作方法"));
    m_text->setAccessibleName(QCoreApplication::translate("HelpDialog", "操作方法"));
    m_text->setHtml(keyList());
    if (m_close != nullptr) m_close->setText(QCoreApplication::translate("HelpDialog", "閉じる"));
}

// An open list follows the language the player chooses.
void HelpDialog::changeEvent(QEvent* event) {
    // The base class handles every event first. Only a language change also rebuilds the texts.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace irodorin
