#pragma once

class QIcon;

// The program's icon in every size it is painted in, so that a title bar or
// a task bar takes the one painted for its size.
QIcon ProgramIcon();
