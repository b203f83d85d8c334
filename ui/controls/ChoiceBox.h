#pragma once

class QComboBox;
class QWidget;

// A drop-down choice in the fields' colours, its list too, on every system.
QComboBox* FieldLookChoice(QWidget* Parent);
