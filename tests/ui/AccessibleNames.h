#pragma once

// What a screen reader hears a window's controls called, read through Qt's
// accessibility interface as AT-SPI and UI Automation read them.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QWidget>

#include <vector>

inline QString AccessibleName(QWidget* Control) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Control);
    return Interface ? Interface->text(QAccessible::Name) : QString();
}

// Every control of Window a user works or reads: the fields, buttons,
// choices, lists, tables, bars and tab bars, and the charts (Charts).
inline std::vector<QWidget*> ControlsOf(QWidget* Window) {
    std::vector<QWidget*> Controls;
    for (QWidget* Child : Window->findChildren<QWidget*>()) {
        // A table's, a choice's or the menu bar's own parts speak through it.
        bool Part = false;
        for (QWidget* Above = Child->parentWidget(); Above && Above != Window;
             Above = Above->parentWidget())
            Part = Part || qobject_cast<QAbstractItemView*>(Above) ||
                   qobject_cast<QComboBox*>(Above) || Above->inherits("QMenuBar");
        if (Part)
            continue;
        if (qobject_cast<QLineEdit*>(Child) || qobject_cast<QAbstractButton*>(Child) ||
            qobject_cast<QComboBox*>(Child) || qobject_cast<QAbstractItemView*>(Child) ||
            qobject_cast<QProgressBar*>(Child) || qobject_cast<QTabBar*>(Child) ||
            Child->inherits("QCustomPlot"))
            Controls.push_back(Child);
    }
    return Controls;
}
