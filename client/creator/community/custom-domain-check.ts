import { CUSTOM_DOMAIN_TARGET_HOST } from '../../core/platform/platform-hosts';
import { CustomDomainStatus } from './community-settings-records';

export type DomainMessageTone = 'success' | 'warning';

/** What the last domain check told: the flag, the line under the button and the DNS records to add. */
export interface CustomDomainCheck {
  verified: boolean;
  message: string;
  tone: DomainMessageTone;
  validationToken: string;
  txtRecordName: string;
  cnameTarget: string;
}

export const DOMAIN_VERIFIED_MESSAGE = 'Domain verified and SSL certificate is active!';
export const DOMAIN_NOT_VERIFIED_MESSAGE = 'Domain is not yet verified. Please add the DNS records below and try again in a few minutes.';
export const DOMAIN_CHECK_FAILED_MESSAGE = 'Unable to check domain status. Please try again later.';

/** The state before any check answered: only the record's flag is known. */
export function uncheckedDomain(verified: boolean): CustomDomainCheck {
  return { verified, message: '', tone: 'warning', validationToken: '', txtRecordName: '', cnameTarget: '' };
}

const text = (value: string | null | undefined): string => (typeof value === 'string' ? value : '');

/** An answer replaces the DNS details altogether: a detail it leaves out is no longer known. */
export function readDomainStatus(status: CustomDomainStatus | null | undefined): CustomDomainCheck {
  const verified = status?.verified === true;
  return {
    verified,
    message: verified ? DOMAIN_VERIFIED_MESSAGE : text(status?.status) || DOMAIN_NOT_VERIFIED_MESSAGE,
    tone: verified ? 'success' : 'warning',
    validationToken: text(status?.validationToken),
    txtRecordName: text(status?.txtRecordName),
    cnameTarget: text(status?.cnameTarget),
  };
}

/** A failed check says so and keeps what an earlier answer told. */
export function failedDomainCheck(previous: CustomDomainCheck): CustomDomainCheck {
  return { ...previous, message: DOMAIN_CHECK_FAILED_MESSAGE, tone: 'warning' };
}

/** Where the CNAME record points: the last answer's target, else the platform's own. */
export function cnameValue(check: CustomDomainCheck): string {
  return check.cnameTarget || CUSTOM_DOMAIN_TARGET_HOST;
}
