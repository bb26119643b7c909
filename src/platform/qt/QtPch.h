// Precompiled for the window libraries and window tests: the Qt headers most
// of them include.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>
