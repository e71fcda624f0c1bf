-- pbfees.mdb: table PBFEES (fee lines), one row per charge of a case; SEQ is numbered by
-- the database and orders the lines of a case. The amounts are kept in floating point and read
-- as exact money; the three dates hold the day alone; the month and year columns of the dates
-- paid and due are numbers (the reports compare them with numbers).
-- Text columns compare without regard to case, as the old database engine did.
CREATE TABLE PBFEES (
    SEQ INTEGER PRIMARY KEY AUTOINCREMENT,
    PBFCASE VARCHAR(20) COLLATE NOCASE,
    PBFSTATUS VARCHAR(1) COLLATE NOCASE,
    PBFEXTRA VARCHAR(30) COLLATE NOCASE,
    PBFFILEDATE DATETIME,
    PBFDUEDATE DATETIME,
    PBFPAIDDATE DATETIME,
    PBFPAYMETHOD VARCHAR(20) COLLATE NOCASE,
    PBFPAYID VARCHAR(14) COLLATE NOCASE,
    PBFPAYDESC VARCHAR(35) COLLATE NOCASE,
    PBFAMOUNT DOUBLE,
    PBFPAID DOUBLE,
    PBFBALDUE DOUBLE,
    PBFAPPNAME1 VARCHAR(40) COLLATE NOCASE,
    PBFAPPADDR1 VARCHAR(80) COLLATE NOCASE,
    PBFAPPEMAIL VARCHAR(40) COLLATE NOCASE,
    PBFAPPTEL VARCHAR(20) COLLATE NOCASE,
    PBFPROJNAME VARCHAR(50) COLLATE NOCASE,
    PBFPAIDMM INTEGER,
    PBFPAIDYY INTEGER,
    PBFDUEMM INTEGER,
    PBFDUEYY INTEGER,
    BYUSER VARCHAR(20) COLLATE NOCASE,
    TSTAMP DATETIME
);
CREATE INDEX PBFEES_PBFCASE ON PBFEES (PBFCASE);
