#pragma once
// A set of switches of which at most one shows its check mark: the choice
// (-1: none). A click on another switch moves the choice there. A click on the
// chosen one either keeps its mark or, as a plain checkable button does, drops
// the mark while the choice stays. A gate can refuse clicks; a refused click
// leaves the marks as they were.
#include <QObject>
#include <QVector>

#include <functional>

class QPushButton;

class SwitchChoice : public QObject {
    Q_OBJECT
public:
    enum class SecondClick { KeepsMark, DropsMark };

    SwitchChoice(QVector<QPushButton *> switches, int choice, SecondClick second, QObject *parent);

    int choice() const { return m_choice; }
    int count() const { return m_switches.size(); }
    QPushButton *at(int index) const { return m_switches.value(index); }
    // Makes the index the choice; an index outside the set changes nothing.
    bool choose(int index);
    // No choice and no mark.
    void clear();
    void setGate(std::function<bool()> gate) { m_gate = std::move(gate); }

signals:
    void chosen(int index);

private:
    void clicked(int index);

    QVector<QPushButton *> m_switches;
    int m_choice;
    SecondClick m_second;
    std::function<bool()> m_gate;
};
