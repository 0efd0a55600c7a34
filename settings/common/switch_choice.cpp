/*
 * Keeps a group of checkable buttons to one mark, with m_choice as its index or -1 for none.
 */
#include "settings/common/switch_choice.h"

#include <QPushButton>

SwitchChoice::SwitchChoice(QVector<QPushButton *> switches, int choice, SecondClick second, QObject *parent)
    : QObject(parent), m_switches(std::move(switches)), m_choice(-1), m_second(second)
{
    for (int i = 0; i < m_switches.size(); ++i)
        connect(m_switches[i], &QPushButton::clicked, this, [this, i] { clicked(i); });
    choose(choice);
}

bool SwitchChoice::choose(int index)
{
    if (index < 0 || index >= m_switches.size())
        return false;
    if (m_choice >= 0)
        m_switches[m_choice]->setChecked(false);
    m_choice = index;
    m_switches[index]->setChecked(true);
    return true;
}

void SwitchChoice::clear()
{
    m_choice = -1;
    for (QPushButton *s : m_switches)
        s->setChecked(false);
}

void SwitchChoice::clicked(int index)
{
    if (m_gate && !m_gate()) {
        // The click has already toggled the button, so a refused one must be put back.
        m_switches[index]->setChecked(index == m_choice);
        return;
    }
    // The click has already unchecked this switch; m_choice stays and `chosen` is not emitted. In
    // the other mode choose() checks it again.
    if (index == m_choice && m_second == SecondClick::DropsMark)
        return;
    choose(index);
    emit chosen(index);
}
