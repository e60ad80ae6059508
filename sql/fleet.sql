-- A fleet's trips in one database: the tables the meters write into, the indexes and the
-- totals the office reads, and the meters' role, which may insert and nothing else.
--
-- Applied by the company, as the database's owner:
--   psql -v ON_ERROR_STOP=1 -d fleet -f sql/fleet.sql
-- The script can be run again: it adds what a database set up with an earlier version of
-- it lacks (the payments' table and views) and leaves every row where it is.
-- and one login for the meters (or one per car), member of quentaro_meter:
--   CREATE ROLE meter LOGIN PASSWORD '…' IN ROLE quentaro_meter;
--
-- A meter sends each recorded trip once it can, in the order recorded, and repeats a
-- send whose answer it did not get: trip_id is the key, and a repeat is left out. Only the
-- two ids are required, so that no row a meter holds is ever refused for a missing value.
--
-- How a trip was paid is mostly chosen after its row was sent, and a meter cannot change a
-- row: each choice comes as a row of trip_payments, and the latest one counts.

BEGIN;
-- A second run says nothing of what is there already.
SET LOCAL client_min_messages = warning;

CREATE TABLE IF NOT EXISTS trips (
    trip_id           uuid PRIMARY KEY,          -- made by the meter when the trip started
    meter_id          uuid NOT NULL,             -- made once by each meter, kept in its state
    driver            text,
    driver_id         integer,
    start_time        timestamptz,               -- the instant; start_utc_offset the meter's zone
    start_utc_offset  smallint,                  -- minutes, local minus UTC
    end_time          timestamptz,
    end_utc_offset    smallint,
    local_day         date,                      -- the trip's end, on the meter's calendar
    start_lat         double precision,
    start_lon         double precision,
    end_lat           double precision,
    end_lon           double precision,
    start_address     text,
    end_address       text,
    distance          numeric,                   -- in distance_unit, as the meter measured it
    distance_unit     text,                      -- 'km' or 'miles'
    duration_s        numeric,                   -- trip seconds (breaks not counted)
    fare              numeric,                   -- in currency, as the receipt reads (fare_lines add up to it)
    currency          text,
    tariff            text,                      -- the tariff plan's name, where the meter has plans
    base_price        numeric,
    price_per_unit    numeric,
    waiting_price     numeric,                   -- per hour of trip time
    free_seconds      numeric,
    vat_rate          numeric,                   -- percent of the tariff (0: none)
    receipt_number    integer,                   -- where receipts are numbered
    payment           text,                      -- 'cash', 'card' or none, as the trip was sent (see trip_payments)
    fare_lines        jsonb,                     -- the receipt's lines: kind, label, tariff, quantity, rate, amount
    distance_rule     text,                      -- 'speed' or 'positions'
    fix_share         numeric,                   -- percent of the trip's seconds with a fix
    received_at       timestamptz NOT NULL DEFAULT now()
);

-- A stored trip the driver deleted on the meter. The trip's row stays.
CREATE TABLE IF NOT EXISTS trip_deletions (
    trip_id      uuid PRIMARY KEY,
    meter_id     uuid NOT NULL,
    deleted_at   timestamptz NOT NULL,           -- on the meter's clock
    received_at  timestamptz NOT NULL DEFAULT now()
);

-- How the driver said a trip was paid, each choice once: a change of mind is a row of its
-- own, later on the meter's clock. No reference to trips: a payment may arrive for a trip
-- recorded before the meter had a fleet, which the views then leave out.
CREATE TABLE IF NOT EXISTS trip_payments (
    trip_id      uuid NOT NULL,
    meter_id     uuid NOT NULL,
    payment      text,                           -- 'cash' or 'card'
    chosen_at    timestamptz NOT NULL,           -- on the meter's clock
    received_at  timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (trip_id, chosen_at)
);

CREATE INDEX IF NOT EXISTS trips_driver_day ON trips (driver, local_day);
CREATE INDEX IF NOT EXISTS trips_day ON trips (local_day);
CREATE INDEX IF NOT EXISTS trips_meter_time ON trips (meter_id, end_time);

-- Each trip's payment as the driver last chose it; the trip's own where none came since.
CREATE OR REPLACE VIEW trip_latest_payment AS
SELECT t.trip_id,
       COALESCE(p.payment, t.payment) AS payment,
       p.chosen_at
  FROM trips t
  LEFT JOIN LATERAL (SELECT tp.payment, tp.chosen_at
                       FROM trip_payments tp
                      WHERE tp.trip_id = t.trip_id
                      ORDER BY tp.chosen_at DESC, tp.received_at DESC
                      LIMIT 1) p ON true;

-- Totals per driver and day, of the trips not deleted; cash and card by the latest choice.
-- New columns go at the end, so that a second run can replace the view in place.
CREATE OR REPLACE VIEW trip_totals_per_driver_day AS
SELECT t.driver,
       t.local_day,
       t.currency,
       t.distance_unit,
       count(*)          AS trips,
       sum(t.distance)   AS distance,
       sum(t.duration_s) AS duration_s,
       sum(t.fare)       AS fare,
       COALESCE(sum(t.fare) FILTER (WHERE p.payment = 'cash'), 0) AS cash,
       COALESCE(sum(t.fare) FILTER (WHERE p.payment = 'card'), 0) AS card
  FROM trips t
  JOIN trip_latest_payment p ON p.trip_id = t.trip_id
 WHERE NOT EXISTS (SELECT 1 FROM trip_deletions d WHERE d.trip_id = t.trip_id)
 GROUP BY t.driver, t.local_day, t.currency, t.distance_unit;

-- The meters insert and nothing else: a phone in the wrong hands reads no one's trips.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quentaro_meter') THEN
        CREATE ROLE quentaro_meter NOLOGIN;
    END IF;
END
$$;
REVOKE ALL ON trips, trip_deletions, trip_payments, trip_latest_payment, trip_totals_per_driver_day FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO quentaro_meter;
GRANT INSERT ON trips, trip_deletions, trip_payments TO quentaro_meter;

COMMIT;
