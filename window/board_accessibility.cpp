// The board as assistive technology meets it: a table of 9 x 9 cells with a focused cell.
#include "window/board_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include "panels/panel.h"
#include "speech/spoken.h"
#include "window/board.h"
#include "window/form1.h"
#include "window/layout.h"

namespace irodorin {
namespace {

// Qt may make a control's accessible interface as soon as the control is named, before the
// board exists, and keeps it; so every interface below finds the board's helper when asked.
const BoardAccessibility* helperFor(const QWidget* widget) {
    const auto* board = widget->window()->findChild<Board*>(QString(), Qt::FindDirectChildrenOnly);
    return board != nullptr
               ? board->findChild<BoardAccessibility*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// Which cell of the board a widget is; -1 for any other.
int cellIndexOf(const BoardAccessibility* helper, const QObject* widget) {
    if (helper == nullptr) return -1;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (helper->board()->cell(CellIndex{i}) == widget) return i;
    }
    return -1;
}

// A cell of the table: a Panel of Form1, with its place in the board's rows and columns.
class AccessibleCell : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit AccessibleCell(Panel* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

    QAccessibleInterface* parent() const override {
        const BoardAccessibility* helper = helperFor(widget());
        return helper != nullptr ? QAccessible::queryAccessibleInterface(helper->board())
                                 : QAccessibleWidget::parent();
    }
    // The answer square inside is not a part of its own: screen readers read a table cell by its
    // parts when it has any, and the cell's description already holds the answer while shown.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        // Under the pause cover only the cell's place can be read.
        const BoardAccessibility* helper = helperFor(widget());
        if (helper != nullptr && helper->paused()) {
            const int index = cellIndexOf(helper, widget());
            return kind == QAccessible::Name && index >= 0
                       ? cellName(CellIndex{index}, DEFAULT_PANEL)
                       : QString();
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const BoardAccessibility* helper = helperFor(widget());
        if (helper == nullptr) return state;
        state.focusable = true;
        state.focused = helper->cellFocused(CellIndex{cellIndexOf(helper, widget())});
        if (helper->paused()) state.invisible = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override {
        const int index = cellIndexOf(helperFor(widget()), widget());
        return index >= 0 ? CellIndex{index}.column() : -1;
    }
    int rowIndex() const override {
        const int index = cellIndexOf(helperFor(widget()), widget());
        return index >= 0 ? CellIndex{index}.row() : -1;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
};

// The board: a table of the 81 cells, in cell order, while the game is not paused.
class AccessibleBoard : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleBoard(Board* board) : QAccessibleWidget(board, QAccessible::Table) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        return paused() ? QCoreApplication::translate("Layout", PAUSED_TEXT.data())
                        : QCoreApplication::translate("Layout", "盤面");
    }
    int childCount() const override { return paused() ? 0 : CELL_COUNT; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return QAccessible::queryAccessibleInterface(board()->cell(CellIndex{index}));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || paused()) return -1;
        return cellIndexOf(helperFor(widget()), child->object());
    }
    QAccessibleInterface* focusChild() const override {
        const BoardAccessibility* helper = helperFor(widget());
        const CellIndex cursor = board()->cursor();
        return helper != nullptr && helper->cellFocused(cursor) ? child(cursor.value) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return child(row * BOARD_SIZE + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        return QCoreApplication::translate("Layout", "%1列").arg(column + 1);
    }
    QString rowDescription(int row) const override {
        return QCoreApplication::translate("Layout", "%1行").arg(row + 1);
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return paused() ? 0 : BOARD_SIZE; }
    int rowCount() const override { return paused() ? 0 : BOARD_SIZE; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

private:
    Board* board() const { return static_cast<Board*>(widget()); }
    bool paused() const {
        const BoardAccessibility* helper = helperFor(widget());
        return helper != nullptr && helper->paused();
    }
};

// The window lists the board and not the cells, which the board lists; everything else as Qt
// lists a widget's children.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* window) : QAccessibleWidget(window) {}

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = children();
        if (index < 0 || index >= shown.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(shown[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> children() const {
        const BoardAccessibility* helper = helperFor(widget());
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && cellIndexOf(helper, child) < 0) {
                shown.append(child);
            }
        }
        return shown;
    }
};

// Qt asks the factories for every object that assistive technology meets, starting with its
// own class and going up; this one answers for the board, its cells and its window.
QAccessibleInterface* accessibleBoardPart(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (className == QLatin1String(Board::staticMetaObject.className())) {
        return new AccessibleBoard(static_cast<Board*>(widget));
    }
    if (className == QLatin1String(Panel::staticMetaObject.className()) &&
        widget->objectName().startsWith(QLatin1String("Picture1("))) {
        return new AccessibleCell(static_cast<Panel*>(widget));
    }
    if (className == QLatin1String(Form1::staticMetaObject.className())) {
        return new AccessibleWindow(widget);
    }
    return nullptr;
}

}  // namespace

void BoardAccessibility::installFactory() {
    // Qt keeps factories for the life of the program.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&accessibleBoardPart);
        return true;
    }();
}

BoardAccessibility::BoardAccessibility(Board* board) : QObject(board), m_board(board) {
    setObjectName(QStringLiteral("BoardAccessibility"));
    installFactory();
    connect(board, &Board::cursorMoved, this, [this] { focusCursorCell(); });
    board->installEventFilter(this);
}

bool BoardAccessibility::cellFocused(CellIndex cell) const {
    return !m_paused && m_board->hasFocus() && m_board->cursor() == cell;
}

void BoardAccessibility::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (!QAccessible::isActive()) return;
    // The names, the descriptions and the table's rows all change with the cover.
    QAccessibleEvent renamed(m_board, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent reordered(m_board, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
    for (int i = 0; i < CELL_COUNT; ++i) {
        QAccessibleEvent cellRenamed(m_board->cell(CellIndex{i}), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&cellRenamed);
    }
    focusCursorCell();
}

bool BoardAccessibility::eventFilter(QObject* watched, QEvent* event) {
    // Qt tells assistive technology that the board took the focus only after this event is
    // delivered; the cell's focus must come after that, or the table would keep it.
    if (watched == m_board && event->type() == QEvent::FocusIn) {
        QMetaObject::invokeMethod(this, &BoardAccessibility::focusCursorCell, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void BoardAccessibility::focusCursorCell() {
    if (!QAccessible::isActive() || !cellFocused(m_board->cursor())) return;
    QAccessibleEvent focused(m_board, QAccessible::Focus);
    focused.setChild(m_board->cursor().value);
    QAccessible::updateAccessibility(&focused);
}

}  // namespace irodorin
