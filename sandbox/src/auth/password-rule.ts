/** Every password the sandbox accepts, at registration, reset and change alike. */
export const passwordRule = { min: 8, max: 128 };
