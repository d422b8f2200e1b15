#include "ui/GameMenu.h"

const QList<GameMenuEntry>& GameMenuEntries()
{
    using A = GameAction;
    static const QList<GameMenuEntry> entries{
        {140, true, true, A::Run},        {141, true, true, A::DosPrompt}, {0, true, true, {}},
        {142, true, true, A::IpxServer},  {143, true, true, A::IpxClient}, {0, true, true, {}},
        {111, true, true, {}},            {144, true, true, {}},           {112, true, true, {}},
        {0, true, false, {}},             {146, true, false, {}},          {147, true, false, {}},
        {148, true, false, {}},           {319, true, true, {}},           {0, false, true, {}},
        {207, false, true, {}},           {208, false, true, {}},          {0, false, true, {}},
        {209, false, true, {}},           {0, true, true, {}},             {260, true, false, A::Pack},
        {261, true, false, A::Unpack},    {260, false, true, A::PackSelected},
        {261, false, true, A::UnpackSelected}, {0, true, true, {}},        {317, true, true, {}},
    };
    return entries;
}

QString GameMenuCaption(const UiTextTable& texts, int text, const QString& title)
{
    QString literal = title;
    literal.replace(QLatin1Char('&'), QLatin1String("&&"));
    return texts.text(text, literal);
}
