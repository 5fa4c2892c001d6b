// The cosmology and plasma procedures and the routines the cosmology procedures share: the range
// test and conversion of the Hubble constant, the integrands of a flat universe of matter and a
// cosmological constant (no radiation), the comoving integral and the relativistic Doppler
// relation. Every quantity is an engine value, every step one operation of the value runtime.
#pragma once

#include "procedure_frame.h"

namespace astronomy {

// ---------------------------------------------------------------------------------------------
// Cosmology routines

// H0 [km/s/Mpc], Om, z or None -> H0 [1/s]. Refuses H0 outside [1, 1000], Om outside [0.01, 1]
// and, unless z is None, z outside [0, 1100], in that order.
PyResult<PyValue> hubble_constant_si(const PyValue& H0, const PyValue& Om, const PyValue& z);
// 1 / E(z) = 1 / sqrt(Om (1 + z)^3 + (1 - Om)), the square root the multi-precision module's.
PyResult<PyValue> inverse_e(const PyValue& Om, const PyValue& z);
// A function value z -> inverse_e(Om, z) that holds Om.
PyValue make_inverse_e(PyValue Om);
// f(z) / (1 + z) for a function value f: the integrand of ages and lookback times.
PyResult<PyValue> lookback_integrand(const PyValue& f, const PyValue& z);
// A function value z -> lookback_integrand(f, z) that holds f.
PyValue make_lookback_integrand(PyValue f);
// The dimensionless comoving distance, the integral of 1/E from 0 to z by quadrature; 0.0
// without a quadrature unless 0 < z.
PyResult<PyValue> comoving_integral(const PyValue& z, const PyValue& Om);
// v / c of the relativistic radial Doppler shift: ((1 + z)^2 - 1) / ((1 + z)^2 + 1).
PyResult<PyValue> doppler_beta(const PyValue& z);

// ---------------------------------------------------------------------------------------------
// Cosmology procedures (H0 in km/s/Mpc, other inputs in SI units; each returns its outputs dict
// or a refusal)

PyResult<PyValue> cosmological_distances(PyValue z, PyValue H0, PyValue Om);
PyResult<PyValue> comoving_volume(PyValue z, PyValue H0, PyValue Om);
PyResult<PyValue> angular_size_at_redshift(PyValue z, PyValue H0, PyValue Om, PyValue D);
PyResult<PyValue> critical_density(PyValue H0, PyValue Om, PyValue z);
PyResult<PyValue> age_at_redshift(PyValue z, PyValue H0, PyValue Om);
PyResult<PyValue> lookback_time(PyValue z, PyValue H0, PyValue Om);
PyResult<PyValue> redshift_at_lookback_time(PyValue t, PyValue H0, PyValue Om);
PyResult<PyValue> redshift_from_wavelengths(PyValue lam_obs, PyValue lam_rest);
PyResult<PyValue> recession_velocity_from_redshift(PyValue z);

// ---------------------------------------------------------------------------------------------
// Plasma procedures (SI units; particle "electron" or "proton")

PyResult<PyValue> plasma_frequency(PyValue n, PyValue particle);
PyResult<PyValue> upper_hybrid_frequency(PyValue B, PyValue n);
PyResult<PyValue> lower_hybrid_frequency(PyValue B, PyValue n);
PyResult<PyValue> gyrofrequency(PyValue B, PyValue particle);
PyResult<PyValue> gyroradius(PyValue B, PyValue v_perp, PyValue particle);
PyResult<PyValue> inertial_length(PyValue n, PyValue particle);
PyResult<PyValue> debye_length(PyValue T, PyValue n);
PyResult<PyValue> debye_number(PyValue T, PyValue n);
PyResult<PyValue> plasma_beta(PyValue T, PyValue n, PyValue B);
PyResult<PyValue> magnetic_pressure(PyValue B);
PyResult<PyValue> alfven_speed(PyValue B, PyValue n);
PyResult<PyValue> thermal_speed(PyValue T, PyValue convention, PyValue particle);

}  // namespace astronomy
