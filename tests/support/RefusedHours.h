#pragma once

// Makes the test database refuse, as an access rule would (SQLSTATE 42501), every change of
// one professional's opening hours from now on: the way tests reach the failure paths of a
// write that the backend turns down.
#include "tests/support/TestDatabase.h"

#include <QString>

namespace brisq::test {

inline void refuseHoursOf(const QString &professionalId)
{
    TestDatabase &db = TestDatabase::instance();
    db.exec(QStringLiteral("create or replace function public.test_refuse_hours() returns trigger "
                           "language plpgsql as $$ begin raise exception 'hours refused' using "
                           "errcode = '42501'; end $$"));
    db.exec(QStringLiteral("create trigger test_refuse_hours_%1 before update of opening_hours on "
                           "public.professionals for each row when (new.id = '%2') execute "
                           "function public.test_refuse_hours()")
                .arg(QString(professionalId).remove(QLatin1Char('-')), professionalId));
}

} // namespace brisq::test
